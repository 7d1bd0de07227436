#include "dataset/cleanup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/controlrecords.h"
#include "control/controltest.h"
#include "control/positions.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Dialogue;
using kdtest::Stopstatus;

// Working end-members with compositions over named components; every other
// array holds a value that tells which end-member it came from, so that each
// move can be followed: place i has activity 0.1 i, Td[i][k] = 100 i + k,
// Cov[i][j] = 100 i + j, and so on.
struct Endmembers : Dialogue {
  explicit Endmembers(const std::string& answers = "") : Dialogue(answers) {
    Resetendmembers();
    C = std::make_unique<Cblock>();
    Cov = std::make_unique<Covblock>();
    Td = std::make_unique<Tdblock>();
  }

  void Components(std::initializer_list<const char*> names) {
    Nuv = 0;
    for (const char* name : names) {
      Compname[++Nuv] = name;
      Compdiv[Nuv] = 1;
    }
    Nu = Nuv;
  }

  // An end-member and its amounts of the components, by component number.
  void Add(const char* name, std::initializer_list<std::pair<int32_t, int32_t>> amounts) {
    const int32_t i = ++Ncv;
    Nne = Ncv;
    Name[i] = name;
    for (int32_t r = 1; r <= Maxcomp; ++r) (*C)[r][i] = 0;
    for (const auto& [r, n] : amounts) (*C)[r][i] = n;
    Activity[i] = 0.1 * i;
    Sdactivity[i] = 0.01 * i;
    for (int32_t k = 1; k <= 13; ++k) (*Td)[i][k] = static_cast<float>(100 * i + k);
    Landaut[i] = static_cast<float>(1000 + i);
    Smax[i] = 0.001f * i;
    Vmax[i] = 0.01f * i;
    Aqcp[i] = 0.5f * i;
    Charge1list[i] = i;
    Charge2list[i] = -i;
    Nsite[i] = 10 + i;
    for (int32_t j = 1; j <= Ncv; ++j) {
      (*Cov)[i][j] = static_cast<float>(100 * i + j);
      (*Cov)[j][i] = static_cast<float>(100 * j + i);
    }
  }

  // Every array of place j holds what place from held, and Cov follows both
  // indices.
  static void Expectmoved(const std::vector<int32_t>& from) {
    const int32_t n = static_cast<int32_t>(from.size());
    ASSERT_EQ(Ncv, n);
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t i = from[j - 1];
      SCOPED_TRACE("place " + std::to_string(j) + " from " + std::to_string(i));
      EXPECT_DOUBLE_EQ(Activity[j], 0.1 * i);
      EXPECT_DOUBLE_EQ(Sdactivity[j], 0.01 * i);
      for (int32_t k = 1; k <= 13; ++k) EXPECT_EQ((*Td)[j][k], static_cast<float>(100 * i + k));
      EXPECT_EQ(Landaut[j], static_cast<float>(1000 + i));
      EXPECT_EQ(Smax[j], 0.001f * i);
      EXPECT_EQ(Vmax[j], 0.01f * i);
      EXPECT_EQ(Aqcp[j], 0.5f * i);
      EXPECT_EQ(Charge1list[j], i);
      EXPECT_EQ(Charge2list[j], -i);
      EXPECT_EQ(Nsite[j], 10 + i);
      for (int32_t l = 1; l <= n; ++l) EXPECT_EQ((*Cov)[j][l], static_cast<float>(100 * i + from[l - 1]));
    }
  }

  // Component r: its name, divisor and amounts in places 1..Ncv.
  static void Expectcomponent(int32_t r, const char* name, int64_t div, const std::vector<int32_t>& amounts) {
    SCOPED_TRACE(std::string("component ") + name);
    EXPECT_EQ(Compname[r].str(), name);
    EXPECT_EQ(Compdiv[r], div);
    ASSERT_EQ(static_cast<int32_t>(amounts.size()), Ncv);
    for (int32_t j = 1; j <= Ncv; ++j) EXPECT_EQ((*C)[r][j], amounts[j - 1]) << "place " << j;
  }

  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t j = 1; j <= Ncv; ++j) names.push_back(Name[j].str());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST(Clean, RemovesLoneCarriersPassAfterPass) {
  // br alone carries H2O; once it is gone per alone carries MgO, which only a
  // second pass can see; K2O has no carrier at all.
  Endmembers set;
  set.Components({"H2O", "MgO", "SiO2", "Al2O3", "K2O"});
  set.Add("q", {{3, 1}});
  set.Add("per", {{2, 1}});
  set.Add("ky", {{3, 1}, {4, 1}});
  set.Add("br", {{1, 1}, {2, 1}});
  set.Add("sill", {{3, 1}, {4, 1}});
  Clean();
  EXPECT_EQ(set.Screen(), "\nbr excluded\nper excluded\n");
  EXPECT_EQ(Nuv, 2);
  EXPECT_EQ(Nu, 2);
  EXPECT_EQ(Nne, 3);
  EXPECT_EQ(Endmembers::Names(), (Names{"q", "ky", "sill"}));
  Endmembers::Expectmoved({1, 3, 5});
  Endmembers::Expectcomponent(1, "SiO2", 1, {1, 1, 1});
  Endmembers::Expectcomponent(2, "Al2O3", 1, {0, 1, 1});
}

TEST(Clean, NothingToRemove) {
  Endmembers set;
  set.Components({"SiO2", "Al2O3"});
  set.Add("q", {{1, 1}});
  set.Add("ky", {{1, 1}, {2, 1}});
  set.Add("and", {{1, 1}, {2, 1}});
  Clean();
  EXPECT_EQ(set.Screen(), "");
  EXPECT_EQ(Ncv, 3);
  EXPECT_EQ(Nuv, 2);
  Endmembers::Expectmoved({1, 2, 3});
}

TEST(Clean, StopsWhenFewerThanTwoEndmembersRemain) {
  Endmembers set;
  set.Components({"SiO2", "MgO"});
  set.Add("q", {{1, 1}});
  set.Add("e", {});  // no composition: never anyone's lone carrier
  set.Add("per", {{2, 1}});
  EXPECT_EQ(Stopstatus([] { Clean(); }), Statusfatal);
  EXPECT_EQ(set.Screen().rfind("\nper excluded\nq excluded\n", 0), 0u) << set.Screen();
  EXPECT_NE(set.Screen().find(Bombed("clean", "insufficient end-members")), std::string::npos);
}

// ky, q and sill over SiO2 and Al2O3, with kyanite first so that quartz has
// to move.
struct Aluminosilicates : Endmembers {
  explicit Aluminosilicates(const std::string& answers) : Endmembers(answers) {
    Components({"SiO2", "Al2O3"});
    Add("ky", {{1, 1}, {2, 1}});
    Add("q", {{1, 1}});
    Add("sill", {{1, 1}, {2, 1}});
    Positions();
  }
};

TEST(Inexcess, QuartzTyped) {
  for (const char* answer : {"q\n", "q *\n", "q q\n"}) {
    Aluminosilicates set(answer);
    Fluidtype = Fluidpure;
    Inexcess();
    EXPECT_EQ(set.Screen(), "\nky  q  sill  \nin excess: names : ") << answer;
    EXPECT_EQ(Fluidtype, 0);  // no fluid end-member
    EXPECT_EQ(Ne, 1);
    EXPECT_EQ(Nne, 2);
    EXPECT_EQ(Nu, 1);
    EXPECT_EQ(Nuv, 2);
    EXPECT_EQ(Endmembers::Names(), (Names{"ky", "sill", "q"}));
    Endmembers::Expectmoved({1, 3, 2});
    Endmembers::Expectcomponent(1, "Al2O3", 1, {1, 1, 0});
    Endmembers::Expectcomponent(2, "q", 1, {1, 1, 1});
  }
}

TEST(Inexcess, QuartzFromTheScript) {
  Aluminosilicates set("");
  Control3.setexcess = Yes;
  Control3.excessnames[1] = "q";
  Control3.nexcess = 1;
  Inexcess();
  EXPECT_EQ(set.Screen(), "\nky  q  sill  \nphases in excess: q  (from script)\n");
  EXPECT_EQ(Endmembers::Names(), (Names{"ky", "sill", "q"}));
}

TEST(Inexcess, NoNamesInTheScript) {
  Aluminosilicates set("");
  Control3.setexcess = Yes;
  Inexcess();
  EXPECT_EQ(set.Screen(), "\nky  q  sill  \nno phases in excess (from script)\n");
  EXPECT_EQ(Ne, 0);
  Endmembers::Expectmoved({1, 2, 3});
}

TEST(Inexcess, AsManyNamesAsComponentsLeaveEverything) {
  Aluminosilicates set("q ky\n");
  Inexcess();
  EXPECT_EQ(set.Screen(), "\nky  q  sill  \nin excess: names : ");
  EXPECT_EQ(Ne, 0);
  EXPECT_EQ(Nu, 2);
  Endmembers::Expectmoved({1, 2, 3});
  Endmembers::Expectcomponent(1, "SiO2", 1, {1, 1, 1});
}

// Over SiO2, Al2O3, MgO and H2O: quartz, kyanite, brucite, cordierite
// 2MgO.2Al2O3.5SiO2, enstatite MgO.SiO2 and H2O.
struct Magnesian : Endmembers {
  explicit Magnesian(const std::string& answers) : Endmembers(answers) {
    Components({"SiO2", "Al2O3", "MgO", "H2O"});
    Add("q", {{1, 1}});
    Add("ky", {{1, 1}, {2, 1}});
    Add("br", {{3, 1}, {4, 1}});
    Add("mcrd", {{1, 5}, {2, 2}, {3, 2}});
    Add("en", {{1, 1}, {3, 1}});
    Add("H2O", {{4, 1}});
    Positions();
    Fluidtype = Fluidh2o;
  }
};

TEST(Inexcess, UnknownNamesAskedForOnce) {
  Magnesian set("n\nqz xx\nq\nyy\n");
  Inexcess();
  EXPECT_EQ(set.Screen(),
            "fluid may be present ? \nq  ky  br  mcrd  en  H2O  \nin excess: names : "
            "qz not recognised : replace with : xx not recognised : replace with : "
            "forget it!  (name still unrecognised)\n");
  EXPECT_EQ(Ne, 1);
  EXPECT_EQ(Endmembers::Names(), (Names{"ky", "br", "mcrd", "en", "H2O", "q"}));
}

TEST(Inexcess, ReplacementNamingAnEndmemberAlreadyInExcess) {
  Magnesian set("n\nq qz\nq\n");
  Inexcess();
  EXPECT_EQ(Ne, 1);
  EXPECT_EQ(Nne, 5);
  EXPECT_EQ(Nu, 3);
  EXPECT_EQ(Endmembers::Names(), (Names{"ky", "br", "mcrd", "en", "H2O", "q"}));
}

TEST(Inexcess, TwoComponentEndmemberTakesTheComponentLeftFree) {
  // q takes SiO2 first; ky, named before it, takes Al2O3: the SiO2 row loses
  // one Al2O3 for each unit of it, q's column does not change.
  Magnesian set("y\nn\nky q\n");
  Inexcess();
  EXPECT_EQ(set.Screen(),
            "fluid may be present ? \nq  ky  br  mcrd  en  H2O  \nfluid in excess ? in excess: names : ");
  EXPECT_EQ(Fluidtype, 1);
  EXPECT_EQ(Ne, 2);
  EXPECT_EQ(Nne, 4);
  EXPECT_EQ(Nu, 2);
  EXPECT_EQ(Endmembers::Names(), (Names{"br", "mcrd", "en", "H2O", "ky", "q"}));
  Endmembers::Expectmoved({3, 4, 5, 6, 2, 1});
  Endmembers::Expectcomponent(1, "MgO", 1, {1, 2, 1, 0, 0, 0});
  Endmembers::Expectcomponent(2, "H2O", 1, {1, 0, 0, 1, 0, 0});
  Endmembers::Expectcomponent(3, "ky", 1, {0, 2, 0, 0, 1, 0});
  Endmembers::Expectcomponent(4, "q", 1, {0, 3, 1, 0, 0, 1});
}

TEST(Inexcess, ProjectionScalesAndTurnsRowsRound) {
  // Components ordered SiO2, MgO, Al2O3, H2O. mcrd takes SiO2 (5): MgO and
  // Al2O3 rows become 5 row - 2 SiO2 row, divisors 5. ky then has -2 MgO and
  // takes MgO: the SiO2 row becomes -2 row - MgO row and the Al2O3 row -2 row -
  // 3 MgO row, both divisors negative, so both rows turn round.
  Endmembers set("n\nmcrd ky\n");
  set.Components({"SiO2", "MgO", "Al2O3", "H2O"});
  set.Add("q", {{1, 1}});
  set.Add("ky", {{1, 1}, {3, 1}});
  set.Add("br", {{2, 1}, {4, 1}});
  set.Add("mcrd", {{1, 5}, {2, 2}, {3, 2}});
  set.Add("en", {{1, 1}, {2, 1}});
  set.Add("H2O", {{4, 1}});
  Positions();
  Fluidtype = Fluidh2o;
  Inexcess();
  EXPECT_EQ(Fluidtype, 0);  // answered that no fluid may be present
  EXPECT_EQ(Endmembers::Names(), (Names{"q", "br", "en", "H2O", "mcrd", "ky"}));
  Endmembers::Expectmoved({1, 3, 5, 6, 4, 2});
  Endmembers::Expectcomponent(1, "Al2O3", 10, {-10, 15, 5, 0, 0, 0});
  Endmembers::Expectcomponent(2, "H2O", 1, {0, 1, 0, 1, 0, 0});
  Endmembers::Expectcomponent(3, "mcrd", 10, {0, 5, 5, 0, 10, 0});
  Endmembers::Expectcomponent(4, "ky", -2, {-2, 5, 3, 0, 0, -2});
}

TEST(Inexcess, FluidInExcessAddsTheFluidEndmembers) {
  Magnesian set("\n\nq\n");
  Control3.setexcess = No;
  Inexcess();
  EXPECT_EQ(set.Screen(),
            "fluid may be present ? \nq  ky  br  mcrd  en  H2O  \n"
            "fluid in excess ? additionally in excess: names : ");
  EXPECT_EQ(Endmembers::Names(), (Names{"ky", "br", "mcrd", "en", "q", "H2O"}));
  EXPECT_EQ(Compname[3].str(), "q");
  EXPECT_EQ(Compname[4].str(), "H2O");
}

TEST(Inexcess, FluidAnswersFromTheScriptAndFluidKinds) {
  struct Case {
    bool co2, h2o;
    int32_t fluidtype;
  };
  // Both fluids as pure phases become the one left; none asks nothing.
  const Case cases[] = {{true, false, 2}, {false, true, 1}, {true, true, 4}, {false, false, 0}};
  for (const Case& c : cases) {
    Endmembers set("\n");
    set.Components({"SiO2", "CO2", "H2O"});
    set.Add("q", {{1, 1}});
    set.Add("coe", {{1, 1}});
    if (c.co2) set.Add("CO2", {{2, 1}});
    if (c.h2o) set.Add("H2O", {{3, 1}});
    Positions();
    Fluidtype = Fluidpure;
    Control3.fluidpresent = Yes;
    Control3.fluidexcess = Yes;
    Inexcess();
    EXPECT_EQ(Fluidtype, c.fluidtype);
    std::string names = "\nq  coe  ";
    if (c.co2) names += "CO2  ";
    if (c.h2o) names += "H2O  ";
    EXPECT_EQ(set.Screen(), names + "\n" + (c.fluidtype ? "additionally " : "") + "in excess: names : ");
    EXPECT_EQ(Ne, (c.co2 ? 1 : 0) + (c.h2o ? 1 : 0));
  }
}

TEST(Inexcess, ProjectionThatDoesNotWork) {
  struct Case {
    const char* answer;
  };
  // en's SiO2 and MgO are the pivots of q and per; coe wants the SiO2 of q.
  for (const char* answer : {"q per en\n", "q coe\n"}) {
    Endmembers set(answer);
    set.Components({"SiO2", "MgO", "Al2O3", "CaO", "Na2O"});
    set.Add("q", {{1, 1}});
    set.Add("per", {{2, 1}});
    set.Add("en", {{1, 1}, {2, 1}});
    set.Add("coe", {{1, 1}});
    set.Add("x", {{3, 1}, {4, 1}, {5, 1}});
    Positions();
    EXPECT_EQ(Stopstatus([] { Inexcess(); }), Statusfatal) << answer;
    EXPECT_NE(set.Screen().find(Bombed("in excess", "projection does not work")), std::string::npos);
  }
}

}  // namespace
}  // namespace kd
