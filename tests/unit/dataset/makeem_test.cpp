// Compositions and thermodynamic data of the end-members of the chosen phases,
// built from what the dataset reader leaves in name order.
#include "dataset/makeem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "control/controlrecords.h"
#include "support/kdtest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"

namespace kd {
namespace {

using Coefs = std::vector<std::pair<const char*, int32_t>>;

// The model with empty blocks and no phases; records are added by hand as
// the datafile reader would leave them.
struct Makeem : ::testing::Test {
  // Captures all console output for Screen().
  kdtest::Console console;

  // SetUp is also called inside looping tests to start each case from empty blocks. The blocks C,
  // Cov and Td are replaced with new ones.
  void SetUp() override {
    Resetkdglobal();
    Resetendmembers();
    Resetphaserecords();
    Defaultcontrol();
    C = std::make_unique<Cblock>();
    Cov = std::make_unique<Covblock>();
    Td = std::make_unique<Tdblock>();
    Whatsopen = Toscreen;
  }
  void TearDown() override {
    Resetphaserecords();
    Resetendmembers();
    Resetkdglobal();
  }

  // Sets the name list from 1, the way the dataset reader leaves it.
  static void Names(std::initializer_list<const char*> names) {
    Ncv = 0;
    for (const char* n : names) Name[++Ncv] = n;
  }
  // Component i of the calculation: its name, divisor and amounts in name order.
  static void Component(const char* name, int64_t div, std::initializer_list<int32_t> amounts) {
    ++Nuv;
    Nu = Nuv;
    Compname[Nuv] = name;
    Compdiv[Nuv] = div;
    int32_t j = 0;
    for (int32_t a : amounts) (*C)[Nuv][++j] = a;
  }
  template <class Record>
  static void Make(Record& r, int32_t div, const Coefs& coefs) {
    r.nmake = static_cast<int32_t>(coefs.size());
    r.makediv = div;
    int32_t i = 0;
    for (const auto& [name, n] : coefs) {
      ++i;
      r.makename[i] = name;
      r.makecoef[i] = n;
    }
  }
  // Adds a pure phase record whose phase name and end-member name are the same, and counts it in
  // both Np0 and Np.
  static Purephaserecord& Pure(const char* name) {
    ++Np0;
    ++Np;
    Purephaserecord& r = (*Prec0)[Np0];
    r.phname = name;
    r.emname = name;
    return r;
  }
  // An end-member appended to solution phase 1.
  static Endmemberrecord& Ssem(const char* name) {
    // The first call creates the solution phase "ss" and counts it as one more phase. Later calls
    // only append end-members to it.
    if (Npss == 0) {
      Npss = 1;
      ++Np;
      (*Prec1)[1].phname = "ss";
    }
    Solutionphaserecord& ph = (*Prec1)[1];
    ++ph.nem;
    ph.ems[ph.nem].emname = name;
    return ph.ems[ph.nem];
  }
  // Composition of the record at place e in record order.
  static Arr<int32_t, 1, Maxcomp> Comp(int32_t e) {
    Arr<int32_t, 1, Maxcomp> comp;
    // Walks every record in record order and keeps the composition of the one at place e.
    Forrecordorder([&](int32_t f, auto& r) {
      if (f == e) comp = r.comp;
    });
    return comp;
  }
  std::string Screen() const { return console.out.str(); }
};

// The worked examples of the compositions: rows [component][end-member in
// record order] of C after Makeemc, which every record's composition repeats.
struct Compcase {
  const char* label;
  void (*build)();
  std::vector<std::string> names;
  std::vector<int64_t> divisors;
  std::vector<std::vector<int32_t>> rows;
};

// B = a/2 gives Si 3/2, which is not whole. The divisor becomes 2 and the column doubles, so A has
// 6 and B has 3.
const Compcase Compcases[] = {
    {"HalfMakesDivisorTwo",
     [] {
       Makeem::Names({"a"});
       Makeem::Component("Si", 1, {3});
       Makeem::Pure("A");
       Makeem::Make(Makeem::Pure("B"), 2, {{"a", 1}});
     },
     {"Si"},
     {2},
     {{6, 3}}},
    {"TwoHalvesStayWhole",
     [] {
       // a/2 of Si 2 is 1, which is whole, so the divisor stays 1.
       Makeem::Names({"a"});
       Makeem::Component("Si", 1, {2});
       Makeem::Pure("A");
       Makeem::Make(Makeem::Pure("B"), 2, {{"a", 1}});
     },
     {"Si"},
     {1},
     {{2, 1}}},
    {"CancellingComponentDropped",
     [] {
       // M = a + b - c has SiO2 1 + 1 - 2 = 0 and MgO 1 + 1 - 2 = 0. MgO is 0 in every record, so
       // that component is dropped. SiO2 stays because X has 1.
       Makeem::Names({"x", "a", "b", "c"});
       Makeem::Component("SiO2", 1, {1, 1, 1, 2});
       Makeem::Component("MgO", 1, {0, 1, 1, 2});
       Makeem::Component("FeO", 2, {1, 0, 0, 0});
       Makeem::Pure("X");
       Makeem::Make(Makeem::Pure("M"), 1, {{"a", 1}, {"b", 1}, {"c", -1}});
     },
     {"SiO2", "FeO"},
     {1, 2},
     {{1, 0}, {1, 0}}},
    {"ThirdsClearedPerComponent",
     [] {
       // M = (a + 2b)/3 has Si (1 + 4)/3 = 5/3, so Si gets divisor 3 and A, B and M become 3, 6
       // and 5. Mg is (3 + 0)/3 = 1, which is whole, so its divisor stays 1.
       Makeem::Names({"a", "b"});
       Makeem::Component("Si", 1, {1, 2});
       Makeem::Component("Mg", 1, {3, 0});
       Makeem::Pure("A");
       Makeem::Pure("B");
       Makeem::Make(Makeem::Pure("M"), 3, {{"a", 1}, {"b", 2}});
     },
     {"Si", "Mg"},
     {3, 1},
     {{3, 6, 5}, {3, 0, 1}}},
    {"MadeEndMemberInsideASolutionPhase",
     [] {
       // alm = (2py + 3fa - 3fo)/2 has SiO2 (6 + 3 - 3)/2 = 3, MgO (6 - 6)/2 = 0 and FeO 6/2 = 3.
       // fa and fo are names only; the only records are py and alm.
       Makeem::Names({"py", "fa", "fo"});
       Makeem::Component("SiO2", 1, {3, 1, 1});
       Makeem::Component("Al2O3", 1, {1, 0, 0});
       Makeem::Component("MgO", 1, {3, 0, 2});
       Makeem::Component("FeO", 1, {0, 2, 0});
       Makeem::Ssem("py");
       Makeem::Make(Makeem::Ssem("alm"), 2, {{"py", 2}, {"fa", 3}, {"fo", -3}});
     },
     {"SiO2", "Al2O3", "MgO", "FeO"},
     {1, 1, 1, 1},
     {{3, 3}, {1, 1}, {3, 0}, {0, 3}}},
};

// Lets gtest print a case by its label.
void PrintTo(const Compcase& c, std::ostream* os) { *os << c.label; }

class Compositions : public Makeem, public ::testing::WithParamInterface<Compcase> {};

TEST_P(Compositions, WorkedExamples) {
  const Compcase& c = GetParam();
  c.build();
  Makeemc();
  // After Makeemc, Nu and Nuvleft must match the reduced Nuv. Each row must appear both in C and
  // in the comp of every record.
  ASSERT_EQ(Nuv, static_cast<int32_t>(c.names.size())) << Screen();
  EXPECT_EQ(Nu, Nuv);
  EXPECT_EQ(Nuvleft, Nuv);
  for (int32_t j = 1; j <= Nuv; ++j) {
    EXPECT_EQ(Compname[j], c.names[j - 1]) << j;
    EXPECT_EQ(Compdiv[j], c.divisors[j - 1]) << j;
    const std::vector<int32_t>& row = c.rows[j - 1];
    for (int32_t e = 1; e <= static_cast<int32_t>(row.size()); ++e) {
      EXPECT_EQ((*C)[j][e], row[e - 1]) << "component " << j << ", end-member " << e;
      EXPECT_EQ(Comp(e)[j], row[e - 1]) << "record " << e << ", component " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Makeemc, Compositions, ::testing::ValuesIn(Compcases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Makeem, WithoutMadeEndMembersEverythingStaysInNameOrder) {
  Names({"py", "alm", "q"});
  Component("SiO2", 1, {3, 3, 1});
  Component("Al2O3", 4, {1, 1, 0});
  (*C)[1][7] = 99;  // a column past the names is left alone
  Ssem("py");
  // An excluded end-member still keeps its place 2 in record order and its composition.
  Ssem("alm").excluded = true;
  Pure("q");
  const Cblock before = *C;
  Makeemc();
  // With no made records, C, the component names and the divisors are left as they were.
  EXPECT_EQ(*C, before);
  EXPECT_EQ(Nuv, 2);
  EXPECT_EQ(Compdiv[2], 4);
  EXPECT_EQ(Compname[2], "Al2O3");
  EXPECT_EQ(Nuvleft, 2);
  EXPECT_EQ(Comp(2)[1], 3);
  EXPECT_EQ(Comp(3)[1], 1);
  EXPECT_EQ(Comp(3)[2], 0);
}

// Each stop leaves the records it had not reached as they were.
TEST_F(Makeem, CompositionStops) {
  struct Case {
    const char* label;
    void (*build)();
    const char* message;
  };
  // The last case needs 51 records: A, the 3 end-members of ss, 46 made M and then B.
  const Case cases[] = {
      {"missing constituent",
       [] {
         Make(Pure("M"), 1, {{"zz", 1}});
       },
       " BOMBED in make emc : zz not found"},
      {"thermo option",
       [] { Pure("T").nmake = -1; },
       " BOMBED in make emc : no composition or data for T (thermo option): leave it out"},
      {"more end-members than places",
       [] {
         for (int32_t i = 1; i <= 3; ++i) Ssem("a");
         for (int32_t i = 1; i <= 46; ++i) Make(Pure("M"), 1, {{"a", 1}});
       },
       " BOMBED in make emc : too many end-members in the phases: 51 (max = 50) - omit some "
       "phases"},
  };
  for (const Case& c : cases) {
    // The screen is cleared and the blocks are rebuilt, so each case starts from A set to -7.
    console.out.str("");
    SetUp();
    Names({"a"});
    Component("Si", 1, {1});
    // The -7 in A and B marks any composition that Makeemc has not yet written.
    Pure("A").comp[1] = -7;
    c.build();
    Pure("B").comp[1] = -7;
    EXPECT_EQ(kdtest::Stopstatus([] { Makeemc(); }), Statusfatal) << c.label;
    EXPECT_NE(Screen().find(c.message), std::string::npos) << c.label << "\n" << Screen();
    const int32_t last = Np0;
    EXPECT_EQ((*Prec0)[last].comp[1], -7) << c.label;
    // Only the walk over the records has begun by the missing constituent.
    const int32_t first = std::string(c.label) == "missing constituent" ? 1 : -7;
    EXPECT_EQ((*Prec0)[1].comp[1], first) << c.label;
  }
}

// The unit fixture of tests/reference/makeem.py: name order a, l, l, b, w;
// record order e1 = a with DQF, e2 = a/2 + b/2 with DQF c, e3 = l without its
// Landau term (folded), e4 = l with it, e5 = a/2 + 0 b, e6 = l/2 + w/2.
void Buildfixture() {
  // Names l appear twice, so one entry can back two records: one with a Landau term and one
  // without.
  Makeem::Names({"a", "l", "l", "b", "w"});
  const float rows[5][13] = {
      {-1000, 0.1f, 4.0f, 0.2f, 1e-5f, -500, -1.5f, 3e-5f, 1e-8f, 0.5f, 1000, 4, -0.15f},
      {-900, 0.04f, 2.3f, 0.11f, -5e-6f, 0, -1.1f, 6.5e-6f, 10, 0, 750, 4, -0.1125f},
      {-900, 0.04f, 2.3f, 0.11f, -5e-6f, 0, -1.1f, 6.5e-6f, 10, 0, 750, 4, -0.1125f},
      {-2000, 0.2f, 2.0f, 0.3f, 2e-5f, -800, -2.0f, 6e-5f, 10, 0, 500, 5, -0.075f},
      {-500, 0.05f, 1.5f, 0.05f, 1e-4f, 100, 0, 2e-5f, 5, 1e-9f, 200, 6, -0.03f}};
  for (int32_t k = 1; k <= 5; ++k) {
    for (int32_t p = 1; p <= 13; ++p) (*Td)[k][p] = rows[k - 1][p - 1];
    Landaut[k] = 0;
    Smax[k] = -1;
    Vmax[k] = -1;
    Aqcp[k] = 0;
  }
  // Only the two l rows have a Landau term. w alone has an aqueous term, 0.4.
  for (int32_t k = 2; k <= 3; ++k) {
    Landaut[k] = 596.3f;
    Smax[k] = 0.01f;
    Vmax[k] = 0.1f;
  }
  Aqcp[5] = 0.4f;
  const float upper[5][5] = {{1.0f, 0.1f, 0.1f, 0.2f, 0.05f},
                             {0, 0.5f, 0.5f, 0.02f, 0.03f},
                             {0, 0, 0.5f, 0.02f, 0.03f},
                             {0, 0, 0, 2.0f, 0.3f},
                             {0, 0, 0, 0, 0.8f}};
  // The upper triangle is mirrored into a symmetric covariance matrix.
  for (int32_t i = 1; i <= 5; ++i)
    for (int32_t j = i; j <= 5; ++j) (*Cov)[i][j] = (*Cov)[j][i] = upper[i - 1][j - 1];

  // The DQF terms of e1 show up in Twoterm. H is -1000 + 1 = -999, S is 0.1 - 0.002 = 0.098 and V
  // is 4 + 0.01 = 4.01.
  Endmemberrecord& e1 = Makeem::Ssem("a");
  e1.dqfa = 1;
  e1.dqfb = 0.002f;
  e1.dqfc = 0.01f;
  // e2 = (a + b)/2 has H (-1000 - 2000)/2 = -1500 and V (4 + 2)/2 + 0.01 = 3.01.
  Endmemberrecord& e2 = Makeem::Ssem("m1");
  Makeem::Make(e2, 2, {{"a", 1}, {"b", 1}});
  e2.dqfc = 0.01f;
  Makeem::Pure("l").landau = false;
  Makeem::Pure("l");
  Makeem::Make(Makeem::Pure("m2"), 2, {{"a", 1}, {"b", 0}});
  Makeem::Make(Makeem::Pure("m3"), 2, {{"l", 1}, {"w", 1}});
}

template <class F>
void Eachrecord(F f) {
  // Passes each record's data fields, with its place in record order, to f.
  Forrecordorder([&](int32_t e, auto& r) { f(e, r.td, r.landautc, r.landausmax, r.landauvmax, r.aqcp, r.covrow); });
}

// Values printed by tests/reference/makeem.py.
const float Twoterm[6][13] = {
    {-999, 0.0980000049f, 4.01000023f, 0.200000003f, 9.99999975e-06f, -500, -1.5f, 2.99999992e-05f,
     9.99999994e-09f, 0.5f, 1000, 4, -0.150000006f},
    {-1500, 0.150000006f, 3.00999999f, 0.25f, 1.49999996e-05f, -650, -1.75f, 3.9999999e-05f, 10, 0,
     750, 4, -0.150000006f},
    {-896.486267f, 0.0470710658f, 2.37071061f, 0.109999999f, -4.99999987e-06f, 0, -1.10000002f,
     6.49999993e-06f, 10, 0, 750, 4, -0.112499997f},
    {-900, 0.0399999991f, 2.29999995f, 0.109999999f, -4.99999987e-06f, 0, -1.10000002f,
     6.49999993e-06f, 10, 0, 750, 4, -0.112499997f},
    {-500, 0.0500000007f, 2, 0.100000001f, 4.99999987e-06f, -250, -0.75f, 5.99999985e-05f, 10, 0, 500,
     5, -0.075000003f},
    {-698.243164f, 0.048535537f, 1.93535531f, 0.0799999982f, 4.74999979e-05f, 50, -0.550000012f,
     1.1612854e-05f, 10, 0, 366.313324f, 4, -0.112499997f}};
const float Aqueous[6] = {0, 0, 0, 0, 0, 0.200000003f};
// Worked examples: Cov(e1, e2) = (1 + 0.2)/2 = 0.6, Var(e2) = (1 + 2·0.2 + 2)/4 = 0.85 and Var(e5)
// = 1/4 = 0.25.
const float Rows[6][6] = {
    {1, 0.600000024f, 0.100000001f, 0.100000001f, 0.5f, 0.075000003f},
    {0.600000024f, 0.850000024f, 0.0600000024f, 0.0600000024f, 0.300000012f, 0.117500007f},
    {0.100000001f, 0.0600000024f, 0.5f, 0.5f, 0.0500000007f, 0.264999986f},
    {0.100000001f, 0.0600000024f, 0.5f, 0.5f, 0.0500000007f, 0.264999986f},
    {0.5f, 0.300000012f, 0.0500000007f, 0.0500000007f, 0.25f, 0.0375000015f},
    {0.075000003f, 0.117500007f, 0.264999986f, 0.264999986f, 0.0375000015f, 0.340000004f}};

TEST_F(Makeem, DataCombinedFoldedAndCorrected) {
  // The same fixture is rebuilt for two and for three expansion terms.
  for (bool three : {false, true}) {
    SetUp();
    Buildfixture();
    Threealphaterms = three;
    Makeemtd();
    // The counts now follow the six records and not the five names.
    EXPECT_EQ(Ncv, 6);
    EXPECT_EQ(Nne, 6);
    Eachrecord([&](int32_t e, const Tdparams& td, float tc, float smax, float vmax, float aq,
                   const Arr<float, 1, Maxworkem>& row) {
      for (int32_t p = 1; p <= 13; ++p) {
        float want = Twoterm[e - 1][p - 1];
        // With three expansion terms e2 takes alpha1 and alpha2 of its first constituent.
        if (three && e == 2 && p == 9) want = 9.99999994e-09f;
        if (three && e == 2 && p == 10) want = 0.5f;
        EXPECT_FLOAT_EQ(td[p], want) << "record " << e << ", parameter " << p << ", three " << three;
      }
      // Only e6 = (l + w)/2 has an aqueous term: 0.4/2 = 0.2.
      EXPECT_FLOAT_EQ(aq, Aqueous[e - 1]) << e;
      // Only e4 keeps its Landau term.
      EXPECT_EQ(tc, e == 4 ? 596.3f : 0.0f) << e;
      EXPECT_EQ(smax, e == 4 ? 0.01f : -1.0f) << e;
      EXPECT_EQ(vmax, e == 4 ? 0.1f : -1.0f) << e;
      for (int32_t f = 1; f <= 6; ++f) {
        EXPECT_FLOAT_EQ(row[f], Rows[e - 1][f - 1]) << "row " << e << ", column " << f;
        EXPECT_FLOAT_EQ((*Cov)[e][f], Rows[e - 1][f - 1]) << e << " " << f;
      }
    });
    // The name-ordered arrays are left for the caller to rebuild.
    EXPECT_EQ((*Td)[4][1], -2000.0f);
    EXPECT_EQ(Name[4], "b");
  }
}

TEST_F(Makeem, DataStopBeforeAnythingChanges) {
  Buildfixture();
  // The bad record comes after the whole fixture, so a stop leaves everything the fixture set.
  Make(Pure("bad"), 1, {{"zz", 1}});
  EXPECT_EQ(kdtest::Stopstatus([] { Makeemtd(); }), Statusfatal);
  EXPECT_NE(Screen().find(" BOMBED in make emtd : zz not found"), std::string::npos) << Screen();
  // Ncv, the data of the solution end-member and the covariances all keep their values from before
  // the call.
  EXPECT_EQ(Ncv, 5);
  EXPECT_EQ((*Prec1)[1].ems[1].td[1], 0.0f);
  EXPECT_EQ((*Cov)[2][2], 0.5f);
}

}  // namespace
}  // namespace kd
