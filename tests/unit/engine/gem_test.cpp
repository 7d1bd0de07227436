// The Gibbs energy of an end-member. Reference values from
// tests/reference/engine_gem.py; consistency by finite differences.
#include "engine/gem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/fluideos.h"
#include "engine/thermoconst.h"
#include "enginetest.h"

namespace kd {
namespace {

using kdtest::Expectref;
using kdtest::Oldentry;
using kdtest::Oldrow;
using kdtest::Setworking;
using Gibbs = kdtest::Model;

// Wraps Gem for one working end-member: phase argument 0 reads the slot-indexed working arrays
// (Td, Name, Smax and the rest), while PhaseRecordsGiveTheSameEnergy reaches the phase records
// with 2 and 3. The defaults give x(CO2) = x(H2O) = lna = 0, which the cordierite EdgeCases row
// shows leaves no channel term.
double G(int32_t em, double p, double t, double xco2 = 0, double xh2o = 0, double lna = 0) {
  double g = 0;
  Gem(0, em, p, t, xco2, xh2o, lna, g);
  return g;
}

// Kyanite with three expansion terms (dsmode 2 layout), made up.
Tdparams Threealpharow() {
  // Thirteen values fill slots 1 to 13 of a Tdparams, which these tests index from 1. Slot 1 is H,
  // 2 S and 3 V. Slots 4 to 7 are the heat capacity terms and 8 to 10 the three expansion terms.
  // Slot 11 is K0, 12 K' and 13 dK/dT, as the volume and entropy tests read them.
  const double values[] = {-2593.11, 0.0835, 4.414,  0.2794, -7.124e-6, -2055.6, -2.2894,
                           2.1e-5,   1.2e-8, 0.6,    1590,   4.1,       -0.21};
  Tdparams td;
  // Each value is stored as a float, so -7.124e-6 and the like are rounded; checks that need the
  // stored number read it back from (*Td) instead of using these literals.
  for (int k = 1; k <= 13; ++k) td[k] = static_cast<float>(values[k - 1]);
  return td;
}

// An aqueous cation, made up: K0 = 0 with V given, so Gv = P V.
void Setsodium(int32_t i) {
  // Slots 1 to 4 carry H, S, V and the constant heat capacity term; slots 5 to 13 are zero, so K0
  // in slot 11 is zero.
  const double values[] = {-240.34, 0.0585, -0.12, 0.0377, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Name[i] = "Na+";
  for (int k = 1; k <= 13; ++k) (*Td)[i][k] = static_cast<float>(values[k - 1]);
  // A negative Smax marks no Landau term: the entropy test adds SL only when Smax > 0, and the
  // Tcrit EdgeCases row sets -1 to get G without it.
  Smax[i] = -1.0f;
  Vmax[i] = -1.0f;
  // This is the same coefficient the density-term EdgeCases row writes as -0.0223f, so its hand
  // formula uses the identical float.
  Aqcp[i] = -0.0223f;
  // A charge of 1 brings in the Debye-Hueckel term; the neutral EdgeCases row sets Charge1list to
  // 0 to drop it.
  Charge1list[i] = 1;
  Charge2list[i] = 1;
}

// Finds, out of seven, the kdtest entry whose name equals the given one exactly. With no match it
// returns nullptr, so every row name of EndMembersOfTheDataFileAgreeWithTheReference must be one
// of these.
const Oldentry* Entry(const std::string& name) {
  using namespace kdtest;
  for (const Oldentry* e : {&Quartz, &Kyanite, &Calcite, &Brucite, &Muscovite, &Water, &Carbondioxide})
    if (name == e->name) return e;
  return nullptr;
}

TEST_F(Gibbs, EndMembersOfTheDataFileAgreeWithTheReference) {
  // Phase 0, x(CO2) = x(H2O) = lna = 0, Fluidtype 0; two-term expansion.
  struct Row {
    const char* name;
    double p, t, g;
  } rows[] = {
      {"q", 0.01, 500.0, -934.42159476487939},    {"q", 1.0, 600.0, -939.58949878846431},
      {"q", 3.0, 800.0, -952.97091777957371},     {"q", 8.0, 1000.0, -962.90646661481264},
      {"q", 15.0, 1200.0, -971.16263719714266},   {"q", 1.0, 1300.0, -1017.2197313380353},
      {"ky", 0.01, 500.0, -2642.6780068555822},   {"ky", 1.0, 600.0, -2655.7350943416309},
      {"ky", 3.0, 800.0, -2690.2077442357486},    {"ky", 8.0, 1000.0, -2720.7282763419348},
      {"ky", 15.0, 1200.0, -2750.0951946689493},  {"ky", 1.0, 1300.0, -2845.957759283353},
      {"cc", 0.01, 500.0, -1258.8505749621545},   {"cc", 1.0, 600.0, -1270.284124787652},
      {"cc", 3.0, 800.0, -1298.3231155051258},    {"cc", 8.0, 1000.0, -1321.0281191170066},
      {"cc", 15.0, 1200.0, -1341.2295512107696},  {"cc", 1.0, 1300.0, -1419.0137717111031},
      {"br", 0.01, 500.0, -961.93398819887398},   {"br", 1.0, 600.0, -971.4887531353487},
      {"br", 3.0, 800.0, -995.52331272415029},    {"br", 8.0, 1000.0, -1017.3762659278177},
      {"br", 15.0, 1200.0, -1038.4894814339634},  {"br", 1.0, 1300.0, -1096.0310379984423},
      {"mu", 0.01, 500.0, -6150.5202555351998},   {"mu", 1.0, 600.0, -6189.257058280863},
      {"mu", 3.0, 800.0, -6288.1636374197587},    {"mu", 8.0, 1000.0, -6368.741303103925},
      {"mu", 15.0, 1200.0, -6441.4173834343865},  {"mu", 1.0, 1300.0, -6734.6045847963496},
      {"H2O", 0.01, 500.0, -328.74146659045334},  {"H2O", 1.0, 600.0, -334.55682217422043},
      {"H2O", 3.0, 800.0, -355.67056677941889},   {"H2O", 8.0, 1000.0, -372.92293505863768},
      {"H2O", 15.0, 1200.0, -388.62658468726329}, {"H2O", 1.0, 1300.0, -445.88219049758197},
      {"CO2", 0.01, 500.0, -493.06442085952307},  {"CO2", 1.0, 600.0, -491.55861485184573},
      {"CO2", 3.0, 800.0, -516.44156433703574},   {"CO2", 8.0, 1000.0, -531.97219108960644},
      {"CO2", 15.0, 1200.0, -545.29062869598465}, {"CO2", 1.0, 1300.0, -634.34328301368657},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.p) + " kbar, " + std::to_string(r.t) + " K");
    // Slot 1 is reloaded for every row, so each end-member is computed from its own entry, at
    // phase 0 with no fluid or activity terms.
    Setworking(1, *Entry(r.name));
    Expectref(G(1, r.p, r.t), r.g);
  }
}

TEST_F(Gibbs, ThreeExpansionTermsAgreeWithTheReference) {
  struct Row {
    double p, t, g;
  } rows[] = {
      {0.01, 500.0, -2642.6779195095032}, {1.0, 600.0, -2655.7235106953121},  {3.0, 800.0, -2690.1582022181624},
      {8.0, 1000.0, -2720.5556473924262}, {15.0, 1200.0, -2749.6827336732485}, {1.0, 1300.0, -2845.9272670722462},
  };
  // This switches slots 8 to 10 to the three-term expansion read by the volume test. The row is
  // written after Setworking, which loads kyanite's own row into slot 1, so the made-up terms are
  // the ones in use.
  Threealphaterms = true;
  Setworking(1, kdtest::Kyanite);
  (*Td)[1] = Threealpharow();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.p) + " kbar, " + std::to_string(r.t) + " K");
    Expectref(G(1, r.p, r.t), r.g);
  }
}

TEST_F(Gibbs, MixedFluidAgreesWithTheReference) {
  // Fluidpure is the Fluidtype under which H2O and CO2 take a mixing term. The EdgeCases rows show
  // that Fluidphase leaves none, as does x(CO2) = 0 for H2O or x(H2O) = 0 for CO2. Each row passes
  // x(H2O) as 1 - x(CO2).
  Fluidtype = Fluidpure;
  Setworking(1, kdtest::Water);
  Setworking(2, kdtest::Carbondioxide);
  struct Row {
    int32_t em;
    double p, t, xco2, g;
  } rows[] = {
      {1, 3.0, 800.0, 0.3, -354.73293503119407},
      {2, 3.0, 800.0, 0.3, -514.01486557514272},
      {1, 8.0, 1000.0, 0.3, -371.85255010969479},
      {2, 8.0, 1000.0, 0.3, -528.80210229959914},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(Name[r.em].view()) + " at " + std::to_string(r.p) + " kbar");
    Expectref(G(r.em, r.p, r.t, r.xco2, 1.0 - r.xco2), r.g);
  }
}

TEST_F(Gibbs, CordieriteChannelAgreesWithTheReference) {
  // The rows cover a mixed channel and both pure ends, with x(H2O) and x(CO2) passed separately
  // rather than as 1 - x.
  Setworking(1, kdtest::Cordierite);
  struct Row {
    double p, t, xco2, xh2o, g;
  } rows[] = {
      {5.0, 900.0, 0.3, 0.7, -9906.8405871682371},
      {2.0, 800.0, 0.0, 1.0, -9801.2480586809925},
      {2.0, 800.0, 1.0, 0.0, -9796.5747790513342},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.p) + " kbar, x(CO2) " + std::to_string(r.xco2));
    Expectref(G(1, r.p, r.t, r.xco2, r.xh2o), r.g);
  }
}

TEST_F(Gibbs, AqueousSpeciesAgreesWithTheReference) {
  // Ionicstrength is a global that the Debye-Hueckel term of a charged species reads.
  Ionicstrength = 0.1;
  Setsodium(1);
  struct Row {
    double p, t, xco2, xh2o, g;
  } rows[] = {
      {2.0, 450.0, 0.0, 1.0, -255.23043569607026},
      {5.0, 873.0, 0.1, 0.9, -283.26608529194232},  // T' = 500
      {5.0, 873.0, 0.0, 0.0, -281.48009191067092},  // the tables pass 0 and 0: pure H2O
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.p) + " kbar, " + std::to_string(r.t) + " K");
    Expectref(G(1, r.p, r.t, r.xco2, r.xh2o), r.g);
  }
}

// Just above 2 kbar the slope of the H2O virial term is unbounded and the
// mixture volume of the Debye-Hueckel term came out negative, giving a
// non-number; the fluid is then the ideal mixture, within 0.5 kJ of G at
// 2 kbar. At 2.0001 kbar the mixture volume is positive and kept as it is.
TEST_F(Gibbs, AqueousSpeciesJustAboveTwoKbarIsANumber) {
  Ionicstrength = 0.00018;
  Setsodium(1);
  const double at2 = -274.69519915649511;
  Expectref(G(1, 2.0, 873.0, 0.3, 0.7), at2);
  // 2.000001 lies just past the H2O virial switch, where the fallback to the ideal mixture
  // applies.
  const double above = G(1, 2.000001, 873.0, 0.3, 0.7);
  ASSERT_TRUE(std::isfinite(above));
  Expectref(above, -274.2289754581426);
  EXPECT_NEAR(above, at2, 0.5);
  // At 2.0001 kbar the kept mixture volume gives a G about 3.6 kJ above at2, beyond the 0.5 kJ
  // bound that holds for the fallback just above 2 kbar.
  Expectref(G(1, 2.0001, 873.0, 0.3, 0.7), -271.04705737102125);
}

// The same data as a pure phase and as an end-member of a solution phase give
// the same G as a working end-member.
TEST_F(Gibbs, PhaseRecordsGiveTheSameEnergy) {
  const Oldentry& q = kdtest::Quartz;
  Setworking(1, q);
  // Pure-phase record 2 gets quartz's name, Tdparams and Landau data, cast to float, the type
  // these record fields take; end-member 4 of solution record 3 gets copies of the same values.
  Purephaserecord& pure = (*Prec0)[2];
  pure.emname = q.name;
  pure.td = Oldrow(q);
  pure.landautc = static_cast<float>(q.tc0);
  pure.landausmax = static_cast<float>(q.smax);
  pure.landauvmax = static_cast<float>(q.vmax);
  Endmemberrecord& em = (*Prec1)[3].ems[4];
  em.emname = q.name;
  em.td = pure.td;
  em.landautc = pure.landautc;
  em.landausmax = pure.landausmax;
  em.landauvmax = pure.landauvmax;
  // Gem(2, 0, ...) reads pure record 2 and Gem(3, 4, ...) reads end-member 4 of record 3.
  // EXPECT_EQ demands the same bits, so all three sources must start from identical numbers.
  const double working = G(1, 8.0, 1000.0);
  double g = 0;
  Gem(2, 0, 8.0, 1000.0, 0, 0, 0, g);
  EXPECT_EQ(g, working);
  Gem(3, 4, 8.0, 1000.0, 0, 0, 0, g);
  EXPECT_EQ(g, working);
  // This is the same value as quartz at 8 kbar and 1000 K in
  // EndMembersOfTheDataFileAgreeWithTheReference.
  Expectref(working, -962.90646661481264);
}

// The edge cases of the formulas, each as the program's value beside the value
// it must take.
TEST_F(Gibbs, EdgeCases) {
  using kdtest::Cordierite;
  using kdtest::Kyanite;
  using kdtest::Water;
  // Each case sets globals and fills got and want. Tolerance is relative, scaled by max(1,
  // |want|), so 1e-9 on a G of -2600 kJ allows about 2.6e-6 kJ.
  struct Case {
    const char* what;
    std::function<void(double& got, double& want)> run;
    double tolerance;  // 0: exactly
  };
  const Case cases[] = {
      {"|S| < 1e-8 gives H, even for H2O",
       [](double& got, double& want) {
         // Slot 2 is S; 5e-9 is under the 1e-8 bound, so G is H alone even with a mixing Fluidtype
         // and nonzero x values.
         Setworking(1, Water);
         (*Td)[1][2] = 5e-9f;
         Fluidtype = Fluidpure;
         got = G(1, 5.0, 900.0, 0.3, 0.7);
         want = (*Td)[1][1];
       },
       0},
      {"|S| < 1e-8 gives H, even for crd",
       [](double& got, double& want) {
         Setworking(1, Cordierite);
         (*Td)[1][2] = -5e-9f;
         got = G(1, 5.0, 900.0, 0.3, 0.7);
         want = (*Td)[1][1];
       },
       0},
      {"|S| < 1e-8 gives H, even for the log-activity end-member with Landau and aqueous terms",
       [](double& got, double& want) {
         // This stacks the other terms on S = 0: a Landau entry, an aqueous heat capacity, a
         // charge, an ionic strength and a log-activity name with lna = -2. G must still be slot 1
         // alone.
         Setworking(1, kdtest::Quartz);
         (*Td)[1][2] = 0.0f;
         Aqcp[1] = 0.5f;
         Charge1list[1] = Charge2list[1] = 1;
         Ionicstrength = 0.1;
         Lnaname = "q";
         got = G(1, 5.0, 900.0, 0.3, 0.7, -2.0);
         want = (*Td)[1][1];
       },
       0},
      {"V = 0 gives no volume term",
       [](double& got, double& want) {
         // Slot 3 is V; with it zero, G at 12 kbar must equal G at 0 kbar bit for bit.
         Setworking(1, Kyanite);
         (*Td)[1][3] = 0.0f;
         got = G(1, 12.0, 900.0);
         want = G(1, 0.0, 900.0);
       },
       0},
      {"K0 = 0 with V given gives exactly P V",
       [](double& got, double& want) {
         // Slot 11 is K0; with it zero the volume term is P times slot 3, here 12 V.
         Setworking(1, Kyanite);
         (*Td)[1][11] = 0.0f;
         got = G(1, 12.0, 900.0);
         want = G(1, 0.0, 900.0) + 12.0 * static_cast<double>((*Td)[1][3]);
       },
       1e-9},
      {"at 298.15 K and P = 0, G = H - 298.15 S",
       [](double& got, double& want) {
         // At the reference temperature the heat capacity integrals vanish, and at P = 0 so does
         // the volume term.
         Setworking(1, Kyanite);
         got = G(1, 0.0, 298.15);
         want = static_cast<double>((*Td)[1][1]) - 298.15 * static_cast<double>((*Td)[1][2]);
       },
       1e-9},
      {"above Tcrit Q = 0: GL = Smax Tc0 Q298 (1 - Q298^2/3) - T Smax Q298 at P = 0",
       [](double& got, double& want) {
         // Smax = -1 gives G without the Landau term. With Smax = 0.00495 and P = 0, Tcrit is
         // Landaut[1], the entry's Tc0, as the formula in the entropy test shows.
         Setworking(1, kdtest::Quartz);
         Smax[1] = -1.0f;
         const double without = G(1, 0.0, 1100.0);
         Smax[1] = 0.00495f;
         got = G(1, 0.0, 1100.0);
         const double smax = Smax[1], tc0 = Landaut[1];
         const double q298 = std::sqrt(1.0 - 298.15 / tc0);
         want = without + smax * tc0 * q298 * (1.0 - q298 * q298 / 3.0) - 1100.0 * smax * q298;
       },
       1e-9},
      {"crd with x(H2O) = x(CO2) = 0 has no channel term",
       [](double& got, double& want) {
         // Renaming to crdx gives the reference G without a channel term, since the channel term
         // goes with the names crd and fcrd, not crdx.
         Setworking(1, Cordierite);
         got = G(1, 5.0, 900.0);
         Name[1] = "crdx";
         want = G(1, 5.0, 900.0);
       },
       0},
      {"crd in Calcmode 3 has no channel term",
       [](double& got, double& want) {
         // Calcphasediagram is Calcmode 3; in it crd gets no channel term even with x(CO2) = 0.3.
         Calcmode = Calcphasediagram;
         Setworking(1, Cordierite);
         got = G(1, 5.0, 900.0, 0.3, 0.7);
         Name[1] = "crdx";
         want = G(1, 5.0, 900.0, 0.3, 0.7);
       },
       0},
      {"fcrd in Calcmode 3 has no channel term",
       [](double& got, double& want) {
         Calcmode = Calcphasediagram;
         Setworking(1, Cordierite);
         Name[1] = "fcrd";
         got = G(1, 5.0, 900.0, 0.3, 0.7);
         Name[1] = "fcrdx";
         want = G(1, 5.0, 900.0, 0.3, 0.7);
       },
       0},
      {"Crd (names compare exactly) has no channel term",
       [](double& got, double& want) {
         Setworking(1, Cordierite);
         // A capital C does not match crd, so the name comparison is case-sensitive.
         Name[1] = "Crd";
         got = G(1, 5.0, 900.0, 0.3, 0.7);
         Name[1] = "crdx";
         want = G(1, 5.0, 900.0, 0.3, 0.7);
       },
       0},
      {"the channel H2O takes exp(Logconv lna) when H2O is the log-activity end-member",
       [](double& got, double& want) {
         Setworking(1, Cordierite);
         want = G(1, 5.0, 900.0, 0.0, 0.7);
         // Worked example: with Logconv = 2.3026 and lna = ln(0.7)/2.3026, exp(Logconv lna) = 0.7.
         // That replaces the passed x(H2O) of 0.3, so G must equal the plain G at x(H2O) = 0.7.
         Logconv = 2.3026;
         H2opos = Lnapos = 2;
         got = G(1, 5.0, 900.0, 0.0, 0.3, std::log(0.7) / 2.3026);
       },
       1e-9},
      {"the channel CO2 takes exp(Logconv lna) when CO2 is the log-activity end-member",
       [](double& got, double& want) {
         Setworking(1, Cordierite);
         want = G(1, 5.0, 900.0, 0.4, 0.0);
         // Logconv keeps its SetUp value here. The case holds only if exp(Logconv ln 0.4) is 0.4,
         // which then replaces the passed x(CO2) of 0.9.
         Co2pos = Lnapos = 3;
         got = G(1, 5.0, 900.0, 0.9, 0.0, std::log(0.4));
       },
       1e-9},
      {"no log-activity place: the channel takes x(H2O)",
       [](double& got, double& want) {
         Setworking(1, Cordierite);
         want = G(1, 5.0, 900.0, 0.0, 0.7);
         got = G(1, 5.0, 900.0, 0.0, 0.7, std::log(0.2));  // Lnapos = H2opos = 0
       },
       0},
      {"an aqueous species above 500 K uses T/500 in the density term",
       [](double& got, double& want) {
         Setsodium(1);
         // Charge 0 drops the Debye-Hueckel term, so clearing Aqcp below removes just the aqueous
         // heat capacity and density term, which want adds back by hand.
         Charge1list[1] = 0;
         const double p = 4.0, t = 800.0;
         got = G(1, p, t);
         Aqcp[1] = 0.0f;
         double vw, rtlnf;
         H2oprops(p, t, vw, rtlnf);
         // The float literal matches the stored Aqcp. Since t = 800 is above 500, the log term
         // carries the factor t/500 = 1.6.
         const double caq = -0.0223f;
         want = G(1, p, t) +
                (caq * (0.09086 * t - 27.091 + 350.42 * (t / 500.0) * std::log(1.81799456 / vw) - 15.8 * p) +
                 0.03354 * t);
       },
       1e-9},
      {"a neutral aqueous species gets no Debye-Hueckel term",
       [](double& got, double& want) {
         Setsodium(1);
         Charge1list[1] = 0;
         want = G(1, 4.0, 800.0, 0.2, 0.8);
         // want is taken at the SetUp ionic strength and got at 0.5; with no charge the two must
         // match exactly.
         Ionicstrength = 0.5;
         got = G(1, 4.0, 800.0, 0.2, 0.8);
       },
       0},
      {"no mixing term for H2O when Fluidtype is not 4",
       [](double& got, double& want) {
         Setworking(1, Water);
         want = G(1, 5.0, 900.0);
         // want is the pure-H2O G; Fluidphase adds nothing even at x(CO2) = 0.3.
         Fluidtype = Fluidphase;
         got = G(1, 5.0, 900.0, 0.3, 0.7);
       },
       0},
      {"no mixing term for H2O when x(CO2) = 0",
       [](double& got, double& want) {
         Setworking(1, Water);
         want = G(1, 5.0, 900.0);
         Fluidtype = Fluidpure;
         got = G(1, 5.0, 900.0, 0.0, 1.0);
       },
       0},
      {"no mixing term for CO2 when x(H2O) = 0",
       [](double& got, double& want) {
         Setworking(1, kdtest::Carbondioxide);
         want = G(1, 5.0, 900.0);
         Fluidtype = Fluidpure;
         got = G(1, 5.0, 900.0, 1.0, 0.0);
       },
       0},
      {"log10 lna -1 gives -2.3026 R T",
       [](double& got, double& want) {
         Setworking(1, Kyanite);
         // Before Lnaname names ky, lna = -1 has no effect. After it, G drops by Logconv lna R T =
         // -2.3026 R 900.
         const double without = G(1, 5.0, 900.0, 0.0, 0.0, -1.0);
         Lnaname = "ky";
         Logconv = 2.3026;
         got = G(1, 5.0, 900.0, 0.0, 0.0, -1.0) - without;
         want = -2.3026 * Rgas * 900.0;
       },
       1e-9},
      {"Lnaname compares exactly",
       [](double& got, double& want) {
         Setworking(1, Kyanite);
         want = G(1, 5.0, 900.0, 0.0, 0.0, -1.0);
         // The trailing space keeps the name from matching ky, so lna = -1 is again ignored.
         Lnaname = "ky ";
         got = G(1, 5.0, 900.0, 0.0, 0.0, -1.0);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases change Td, Fluidtype, Calcmode, Lnaname, Logconv and more. Calling SetUp again
    // resets the fixture so that no case sees another's settings.
    SetUp();
    double got = 0, want = 0;
    c.run(got, want);
    if (c.tolerance == 0)
      EXPECT_EQ(got, want);
    else
      EXPECT_NEAR(got, want, c.tolerance * std::fmax(1.0, std::fabs(want)));
  }
}

// V = dG/dP by central differences for solids without a Landau term, in both
// expansion forms, against V (1 + theta) (1 + K' P/K(T))^(-1/K').
TEST_F(Gibbs, VolumeIsThePressureDerivativeForSolids) {
  for (bool three : {false, true}) {
    for (const Oldentry* e : {&kdtest::Kyanite, &kdtest::Muscovite, &kdtest::Brucite}) {
      // As in ThreeExpansionTermsAgreeWithTheReference, Threealphaterms is set before Setworking
      // and the row is swapped after it. td refers to slot 1, so it sees the swapped row.
      Threealphaterms = three;
      Setworking(1, *e);
      if (three) (*Td)[1] = Threealpharow();
      const Tdparams& td = (*Td)[1];
      for (double t : {500.0, 900.0, 1300.0}) {
        for (double p : {0.5, 10.0, 30.0}) {
          SCOPED_TRACE(std::string(e->name) + (three ? " (three terms)" : " (two terms)") + " at " +
                       std::to_string(p) + " kbar, " + std::to_string(t) + " K");
          const double dt = t - 298.15;
          // theta is the integrated expansion. The three-term form is a1 dT + a2 (T^2 - Tr^2)/2 -
          // a3 (1/T - 1/Tr) from slots 8 to 10. The two-term form is a0 (dT - 2 a1 (sqrt T - sqrt
          // Tr)). At 500 K, dT = 201.85.
          const double theta =
              three ? td[8] * dt + td[9] * (t * t - 298.15 * 298.15) / 2 - td[10] * (1 / t - 1 / 298.15)
                    : td[8] * (dt - 2 * td[9] * (std::sqrt(t) - std::sqrt(298.15)));
          // K at T is K0 plus dT times slot 13, which is the bulk modulus the Murnaghan-type
          // factor below uses.
          const double kt = td[11] + dt * td[13];
          const double v = td[3] * (1 + theta) * std::pow(1 + td[12] * p / kt, -1 / static_cast<double>(td[12]));
          const double h = 1e-3;
          // This is a central difference over plus or minus 1e-3 kbar, held to 1e-7 of V.
          EXPECT_NEAR((G(1, p + h, t) - G(1, p - h, t)) / (2 * h), v, 1e-7 * v);
        }
      }
    }
  }
}

// V = dG/dP of H2O and CO2 against the volume of the same routine, away from
// the switches at 2 and 5 kbar, 673 and 695 K, the saturation pressure and
// Tcrit. The Newton stop (|dV| < 0.001 V) leaves an error far below 1e-4 V.
TEST_F(Gibbs, VolumeIsThePressureDerivativeForFluids) {
  Setworking(1, kdtest::Water);
  Setworking(2, kdtest::Carbondioxide);
  struct Point {
    const char* what;
    int32_t em;
    double p, t;
  } points[] = {
      {"H2O vapour", 1, 0.01, 500.0},  // Ps(500 K) = 0.027 kbar
      {"H2O liquid", 1, 1.0, 600.0},
      {"H2O liquid with virial term", 1, 4.0, 650.0},
      {"H2O supercritical", 1, 1.0, 800.0},
      {"H2O supercritical with virial term", 1, 6.0, 1000.0},
      {"CO2", 2, 1.0, 800.0},
      {"CO2 with virial term", 2, 8.0, 1000.0},
  };
  for (const Point& pt : points) {
    SCOPED_TRACE(pt.what);
    double v, rtlnf;
    if (pt.em == 1)
      H2oprops(pt.p, pt.t, v, rtlnf);
    else
      Co2props(pt.p, pt.t, v, rtlnf);
    // The step scales with P: at 0.01 kbar, h = 1e-5 kbar, so both points stay below the 0.027
    // kbar saturation pressure and on the vapour branch.
    const double h = 1e-3 * pt.p;
    EXPECT_NEAR((G(pt.em, pt.p + h, pt.t) - G(pt.em, pt.p - h, pt.t)) / (2 * h), v, 1e-4 * v);
  }
}

// S = -dG/dT at 0.001 kbar against S + integral of Cp/T dT, with SL added for
// a Landau end-member below and above Tcrit.
TEST_F(Gibbs, EntropyIsMinusTheTemperatureDerivative) {
  for (const Oldentry* e : {&kdtest::Kyanite, &kdtest::Muscovite, &kdtest::Quartz, &kdtest::Calcite}) {
    Setworking(1, *e);
    const Tdparams& td = (*Td)[1];
    const double p = 0.001;
    for (double t : {400.0, 700.0, 1000.0, 1400.0}) {
      SCOPED_TRACE(std::string(e->name) + " at " + std::to_string(t) + " K");
      const double tr = 298.15;
      // S at T is S plus the integral of Cp/T, for Cp = a + b T + c / T^2 + d / sqrt T with a to d
      // in slots 4 to 7.
      double s = td[2] + td[4] * std::log(t / tr) + td[5] * (t - tr) - td[6] * (1 / (t * t) - 1 / (tr * tr)) / 2 -
                 2 * td[7] * (1 / std::sqrt(t) - 1 / std::sqrt(tr));
      if (Smax[1] > 0) {
        // Tcrit rises with P by Vmax/Smax. Q is 0 above Tcrit, and SL = Smax (Q298 - Q), with Q298
        // taken at Landaut.
        const double tcrit = Landaut[1] + p * Vmax[1] / Smax[1];
        const double q = t > tcrit ? 0 : std::sqrt(1 - t / tcrit);
        s += Smax[1] * (std::sqrt(1 - tr / Landaut[1]) - q);
      }
      const double h = 0.01;
      // This is a central difference over plus or minus 0.01 K, held to 2e-6 of S.
      EXPECT_NEAR(-(G(1, p, t + h) - G(1, p, t - h)) / (2 * h), s, 2e-6 * s);
    }
  }
}

}  // namespace
}  // namespace kd
