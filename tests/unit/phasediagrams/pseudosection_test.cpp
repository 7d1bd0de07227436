// Which bulk compositions see an assemblage of pure phases over SiO2 and CaO:
// the field and univariant tests, their marks and the summary line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/pseudosection.h"
#include "phasediagrams/uncertainties.h"
#include "pdtest.h"
#include "solver/solvertest.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using namespace kdtest;

// Every module a pseudosection reads, back at its start value: tests of other
// modules leave their own fixtures behind.
void Resetall() {
  Resetkdglobal();
  Resetsolvertables();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetvaluelists();
  Resetassemblage();
}

// q (SiO2), wo (SiO2 + CaO), lm (CaO) and fl, which has no bulk component
// (H2O), as pure phases 1 to 4.
void Purephases() {
  Resetall();
  Nuv = 3;
  Compname[1] = "SiO2";
  Compname[2] = "CaO";
  Compname[3] = "H2O";
  for (int32_t c = 1; c <= 3; ++c) Compdiv[c] = 1;
  Bcomps[1] = true;
  Bcomps[2] = true;
  Nuvleft = 2;
  Np0 = 4;
  Np = 4;
  const char* names[5] = {"", "q", "wo", "lm", "fl"};
  const int32_t si[5] = {0, 1, 1, 0, 0};
  const int32_t ca[5] = {0, 0, 1, 1, 0};
  for (int32_t p = 1; p <= 4; ++p) {
    (*Prec0)[p].phname = names[p];
    (*Prec0)[p].comp[1] = si[p];
    (*Prec0)[p].comp[2] = ca[p];
    (*Prec0)[p].comp[3] = p == 4 ? 1 : 0;
  }
  Control1.nomodeinfo = Yes;
}

// Bulk compositions from (SiO2, CaO) first to last in ncomp steps.
void Bulks(double si1, double si2, int32_t ncomp) {
  Ncomp = ncomp;
  Comp1[1] = si1;
  Comp1[2] = 100 - si1;
  Comp2[1] = si2;
  Comp2[2] = 100 - si2;
}

struct Seencase {
  std::string name;
  std::vector<int32_t> phases;  // pure phase numbers of the assemblage
  double si1, si2;
  int32_t ncomp;
  std::vector<std::string> rnames;  // reaction made at the point, if any
  std::vector<double> rcoef;
  int32_t rankdeficit;
  std::string marks;
  std::string summary;
  bool result;
};

class Pseudomarks : public ::testing::TestWithParam<Seencase> {};

TEST_P(Pseudomarks, MarksAndSummary) {
  const Seencase& c = GetParam();
  bool result = false;
  double vsys = -1;
  const Outcome out = Runconsole([&] {
    Purephases();
    Bulks(c.si1, c.si2, c.ncomp);
    Rankdeficit = c.rankdeficit;
    Phaseflags inphase;
    for (int32_t p : c.phases) inphase[p] = true;
    Namelist names;
    Arr<double, 1, 50> nu;
    const int32_t n = static_cast<int32_t>(c.rnames.size());
    for (int32_t i = 1; i <= n; ++i) {
      names[i] = c.rnames[i - 1];
      nu[i] = c.rcoef[i - 1];
    }
    result = Makepseudo(5.0, 873.0, inphase, names, nu, n, vsys);
  });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Pseudostring.str().substr(0, c.marks.size()), c.marks);
  EXPECT_EQ(Pseudostring.str().substr(c.marks.size()), std::string(101 - c.marks.size(), ' '));
  EXPECT_EQ(out.screen, c.summary + "\n");
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(vsys, 0.0);
  Resetkdglobal();
  Resetsolvertables();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetassemblage();
}

std::string Line(const std::string& marks, const std::string& run) {
  return marks + std::string(101 - marks.size(), ' ') + "  (" + run + ")";
}

INSTANTIATE_TEST_SUITE_P(
    Assemblages, Pseudomarks,
    ::testing::Values(
        // q + wo: SiO2 at least CaO; 50:50 lies on the face of wo alone.
        Seencase{"field_range_ends_seen", {1, 2}, 30, 70, 5, {}, {}, 0, "--+++", Line("--+++", "3-5"), true},
        Seencase{"field_range_starts_seen", {1, 2}, 70, 30, 5, {}, {}, 0, "+++--", Line("+++--", "1-3"), true},
        Seencase{"field_one_seen_at_the_end", {1, 2}, 20, 50, 4, {}, {}, 0, "---+", Line("---+", "4"), true},
        Seencase{"field_none", {1, 2}, 10, 40, 3, {}, {}, 0, "---", "none seen", false},
        Seencase{"field_one_composition_seen", {1, 2}, 50, 50, 1, {}, {}, 0, "+", "seen", true},
        Seencase{"field_one_composition_not", {1, 2}, 45, 45, 1, {}, {}, 0, "-", "not seen", false},
        // fl has no bulk component: no column, but it keeps its place.
        Seencase{"phase_without_bulk_component", {1, 2, 4}, 70, 30, 3, {}, {}, 0, "++-", Line("++-", "1-2"), true},
        // q + wo + lm: the reaction q + lm = wo; the verdict takes q and lm.
        Seencase{"univariant", {1, 2, 3}, 20, 80, 3, {"q", "wo", "lm"}, {-1, 1, -1}, 0, "+++", Line("+++", "1-3"), true},
        Seencase{"univariant_no_reaction_made", {1, 2, 3}, 20, 80, 3, {}, {}, 0, "???", "none seen", false},
        Seencase{"univariant_reaction_of_other_phases", {1, 2, 3}, 20, 80, 2, {"q", "ky", "lm"}, {-1, 1, -1}, 0, "??",
                 "none seen", false},
        // A phase with coefficient 0 leaves one phase on the whole side.
        Seencase{"univariant_zero_coefficient", {1, 2, 3}, 20, 80, 2, {"q", "wo", "lm"}, {0, 1, -1}, 0, "??",
                 "none seen", false},
        Seencase{"four_phases_no_test", {1, 2, 3, 4}, 20, 80, 2, {}, {}, 1, "@@", "none seen", false},
        Seencase{"three_phases_deficit_no_test", {1, 2, 3}, 20, 80, 1, {}, {}, 1, "@", "not seen", false}),
    [](const ::testing::TestParamInfo<Seencase>& info) { return info.param.name; });

// A rank deficit with fewer phase columns than bulk components: the balance
// takes the filled columns only, and a composition off their span has no
// verdict instead of stopping the run.
TEST(Pseudodeficit, OffTheSpanIsUndetermined) {
  bool result = true;
  double vsys = 0;
  const Outcome out = Runconsole([&] {
    Purephases();
    Bulks(50, 30, 2);  // 50:50 lies on wo, 30:70 off it
    Rankdeficit = 1;
    Phaseflags inphase;
    inphase[2] = true;  // wo alone: a field of one column
    Namelist names;
    Arr<double, 1, 50> nu;
    result = Makepseudo(5.0, 873.0, inphase, names, nu, 0, vsys);
  });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Pseudostring.str().substr(0, 2), "+?");
  EXPECT_TRUE(result);
  Resetkdglobal();
  Resetsolvertables();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetassemblage();
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

// The mode table carries an sd row only where the point's uncertainties were
// found: after a failed factorisation the zeroed covariances would read as
// exact modes.
TEST(Pseudomodes, SdRowOnlyWhereTheUncertaintiesWereFound) {
  for (const bool found : {true, false}) {
    const kdtest::Outcome out = kdtest::Runconsole([&] {
      Purephases();
      Bulks(75, 75, 1);
      Control1.nomodeinfo = No;
      Control1.calcsdnle = Yes;
      Covx = std::make_unique<Covxblock>();
      Sdok = found;
      Phaseflags inphase;
      inphase[1] = true;
      inphase[2] = true;
      Namelist names;
      Arr<double, 1, 50> nu;
      double vsys = -1;
      Makepseudo(5.0, 873.0, inphase, names, nu, 0, vsys);
    });
    EXPECT_FALSE(out.ended) << out.screen;
    EXPECT_EQ(out.screen.find("\n sd ") != std::string::npos, found) << out.screen;
    Covx.reset();
    Sdok = false;
    Resetkdglobal();
    Resetsolvertables();
    Resetphaserecords();
    Resetcontrolrecords();
    Resetassemblage();
  }
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

// q (SiO2), cm (2 SiO2 + CaO + MgO) and pc (CaO + MgO) over SiO2, CaO and
// MgO: every phase has as much CaO as MgO, a rank deficit of 1, and the three
// make the univariant line of 2 q + pc = cm.

void Deficitline(double si1, double si2, int32_t ncomp) {
  Resetall();
  Nuv = 3;
  Compname[1] = "SiO2";
  Compname[2] = "CaO";
  Compname[3] = "MgO";
  for (int32_t c = 1; c <= 3; ++c) {
    Compdiv[c] = 1;
    Bcomps[c] = true;
  }
  Nuvleft = 3;
  Np0 = 3;
  Np = 3;
  const char* names[4] = {"", "q", "cm", "pc"};
  const int32_t si[4] = {0, 1, 2, 0};
  const int32_t camg[4] = {0, 0, 1, 1};
  for (int32_t p = 1; p <= 3; ++p) {
    (*Prec0)[p].phname = names[p];
    (*Prec0)[p].comp[1] = si[p];
    (*Prec0)[p].comp[2] = camg[p];
    (*Prec0)[p].comp[3] = camg[p];
  }
  Rankdeficit = 1;
  Ncomp = ncomp;
  Comp1[1] = si1;
  Comp1[2] = Comp1[3] = (100 - si1) / 2;
  Comp2[1] = si2;
  Comp2[2] = Comp2[3] = (100 - si2) / 2;
}

// The verdict of a composition does not hang on the mode rows of the one
// before: with and without mode information every composition is seen, and
// with it each gets the two rows of its sides, none undetermined.
TEST(Pseudodeficit, SameVerdictsWithAndWithoutModes) {
  for (const Yesnoask nomodeinfo : {Yes, No}) {
    bool result = false;
    const Outcome out = Runconsole([&] {
      Deficitline(60, 80, 3);
      Control1.nomodeinfo = nomodeinfo;
      Phaseflags inphase;
      for (int32_t p = 1; p <= 3; ++p) inphase[p] = true;
      Namelist names;
      Arr<double, 1, 50> nu;
      names[1] = "q";
      names[2] = "cm";
      names[3] = "pc";
      nu[1] = -2;
      nu[2] = 1;
      nu[3] = -1;
      double vsys = 0;
      result = Makepseudo(5.0, 873.0, inphase, names, nu, 3, vsys);
    });
    EXPECT_FALSE(out.ended) << out.screen;
    EXPECT_EQ(Pseudostring.str().substr(0, 4), "+++ ") << out.screen;
    EXPECT_TRUE(result);
    if (nomodeinfo == Yes) {
      EXPECT_EQ(out.screen, Line("+++", "1-3") + "\n");
    } else {
      EXPECT_EQ(out.screen.find('?'), std::string::npos) << out.screen;
      int32_t lines = 0;
      for (std::size_t at = out.screen.find('\n'); at != std::string::npos; at = out.screen.find('\n', at + 1))
        lines = lines + 1;
      // A blank line and the heading, then a row of each side per composition.
      EXPECT_EQ(lines, 2 + 2 * 3) << out.screen;
    }
    Resetall();
  }
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

// The "als" solution (ky, q) beside pure quartz over Al2O3 and SiO2, at fixed
// P and T with x(als) solved and of standard deviation sdx; one bulk
// composition of al2o3 Al2O3 (the rest SiO2).
struct Alsquartzfield {
  kdtest::Solverrun run{kdtest::Alsphase + "q\n*\n"};
  Alsquartzfield(double x, double sdx, double al2o3) {
    Nuv = 2;
    Nu = 2;
    Compname[1] = "Al2O3";
    Compname[2] = "SiO2";
    Compdiv[1] = Compdiv[2] = 1;
    Bcomps[1] = Bcomps[2] = true;
    Nuvleft = 2;
    Solutionphaserecord& als = (*Prec1)[1];
    kdtest::Linear(als.ems[1], -2593.11f, 0.0835f, 4.414f, 1, 1);
    kdtest::Linear(als.ems[2], -910.84f, 0.0415f, 2.2688f, 0, 1);
    kdtest::Linear((*Prec0)[1], -910.84f, 0.0415f, 2.2688f, 0, 1);
    kdtest::Crossrefs({"als", "q"});
    Bx[1] = Bx[2] = false;
    X[1] = 5.0;
    X[2] = 873.0;
    X[3] = x;
    Covx = std::make_unique<Covxblock>();
    (*Covx)[3][3] = sdx * sdx;
    Sdok = true;
    Control1.calcsdnle = Yes;
    Control1.nomodeinfo = No;
    Ncomp = 1;
    Comp1[1] = al2o3;
    Comp1[2] = 100 - al2o3;
  }
  ~Alsquartzfield() {
    Covx.reset();
    Sdok = false;
    Resetassemblage();
  }
  Alsquartzfield(const Alsquartzfield&) = delete;
  Alsquartzfield& operator=(const Alsquartzfield&) = delete;
};

struct Stepcase {
  std::string name;
  double x, sdx, al2o3;
  std::string rows;  // the mode table as printed
};

class Pseudomodesd : public ::testing::TestWithParam<Stepcase> {};

// The sd of a mode comes from stepping x(als) by 0.005. Near the q end of the
// solution that step takes als onto quartz itself: the two columns coincide,
// the stepped balance has no solution and the field's row has no sd, while
// its modes are printed as ever. Further from that end both rows are there.
// Modes and sd from tests/reference/pseudosection_modesd.py.
TEST_P(Pseudomodesd, SdRowOnlyWhereEverySteppedBalanceIsSolved) {
  const Stepcase& c = GetParam();
  Alsquartzfield field(c.x, c.sdx, c.al2o3);
  bool seen = false;
  double vsys = -1;
  const int status = kdtest::Stopstatus(
      [&] { seen = Makepseudo(5.0, 873.0, kdtest::Assemblage({"als", "q"}), Namelist{}, {}, 0, vsys); });
  ASSERT_EQ(status, kdtest::Returned) << field.run.Screen();
  EXPECT_TRUE(seen);
  EXPECT_EQ(Pseudostring.str().substr(0, 2), "+ ");
  const std::string screen = field.run.Screen();
  const std::size_t at = screen.find("mode ");
  ASSERT_NE(at, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(at), c.rows) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Alsquartz, Pseudomodesd,
    ::testing::Values(
        // x 0.995: als has 0.005 Al2O3 per SiO2, and x + 0.005 is quartz.
        Stepcase{"step_onto_quartz_no_sd", 0.995, 0.003, 0.3,
                 "mode     als       q\n"
                 "       0.603   0.397\n"},
        Stepcase{"step_inside_the_field", 0.9, 0.003, 6,
                 "mode     als       q\n"
                 "       0.660   0.340\n"
                 " sd    0.019   0.019\n"}),
    [](const ::testing::TestParamInfo<Stepcase>& info) { return info.param.name; });

}  // namespace
}  // namespace kd
