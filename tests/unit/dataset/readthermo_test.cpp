#include "dataset/readthermo.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/setup.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "support/kdtest.h"

namespace kd {
namespace {

// Runs every test in a fresh folder with the dataset "kddst.txt" (suffix "t"
// from the preferences, so nothing is asked) and the console on strings.
struct Dataset : ::testing::Test, kdtest::Console {
  kdtest::Tempfolder folder;

  void SetUp() override {
    Resetkdglobal();
    Resetendmembers();
    Resetreadthermo();
    Whatsopen = Toscreen;
    Overallsetup();
    Controlio.pdatasuffix = "t";
  }
  void TearDown() override {
    Resetendmembers();
    Resetkdglobal();
    Resetioglobal();
  }

  void Write(const std::string& text) { kdtest::Writefile("kddst.txt", text); }

  void Names(const std::vector<std::string>& names) {
    Ncv = static_cast<int32_t>(names.size());
    for (int32_t i = 1; i <= Ncv; ++i) Name[i] = names[i - 1];
  }

  // Runs a stage that must stop; returns the exit status.
  int Stops(int32_t mode) { return kdtest::Stopstatus([mode] { Readthermo(mode); }); }
};

// Three entries in the old layout: 9 values on the second line of each entry.
const char* Oldlayout =
    "3 entries\n"
    "q 3 1 1 0\n"
    " -910.84 0.0415 2.2688 0.1107 -5.189e-6 0 -1.1283 6.5e-6 750 1 847 0.00495 0.1188\n"
    "per 2 5 1 0\n"
    " -601.59 0.0269 1.125 0.0605 3.62e-7 -535.8 -0.2992 6.2e-5 800 0\n"
    "ky 8 1 1 3 2 0\n"
    " -2593.11 0.0835 4.414 0.2794 -7.124e-6 -2055.6 -2.2894 4.04e-5 1590 0\n"
    "1.5 0.1 0.2\n"
    "2.5 0.3\n"
    "3.5\n"
    "old layout test set\n";

TEST_F(Dataset, OldLayoutNamesFlagsAndIdentification) {
  Write(Oldlayout);
  Readthermo(1);
  EXPECT_FALSE(Datanew);
  EXPECT_FALSE(Fourline);
  EXPECT_FALSE(Threealphaterms);
  EXPECT_FALSE(Properdkdt);
  EXPECT_EQ(Nbthd, 9);
  EXPECT_EQ(Ntp, 3);
  EXPECT_EQ((*Phnames)[1].str(), "q       ");
  EXPECT_EQ((*Phnames)[2].str(), "per     ");
  EXPECT_EQ((*Phnames)[3].str(), "ky      ");
  EXPECT_EQ(When1.str(), "old layout test set");
  EXPECT_EQ(Pdatafilename.str(), "kddst.txt");
}

TEST_F(Dataset, OldLayoutDataAreNormalised) {
  Write(Oldlayout);
  Readthermo(1);
  Names({"per", "q"});
  Readthermo(2);
  Readthermo(3);
  const Tdparams& per = (*Td)[1];
  EXPECT_EQ(per[1], -601.59f);
  EXPECT_EQ(per[8], 6.2e-5f);
  EXPECT_EQ(per[9], 10.0f);
  EXPECT_EQ(per[10], 0.0f);
  EXPECT_EQ(per[11], 800.0f);
  EXPECT_EQ(per[12], 4.0f);
  EXPECT_EQ(per[13], -0.12f);
  EXPECT_EQ(Smax[1], -1.0f);
  EXPECT_EQ(Vmax[1], -1.0f);
  EXPECT_EQ(Landaut[1], 0.0f);
  EXPECT_EQ(Landaut[2], 847.0f);
  EXPECT_EQ(Smax[2], 0.00495f);
  EXPECT_EQ(Vmax[2], 0.1188f);
  EXPECT_EQ(Nsite[1], 2);
  EXPECT_EQ(Nsite[2], 3);
  // Covariances of per (entry 2) and q (entry 1); ky's are dropped.
  EXPECT_EQ((*Cov)[1][1], 2.5f);
  EXPECT_EQ((*Cov)[2][2], 1.5f);
  EXPECT_EQ((*Cov)[1][2], 0.1f);
  EXPECT_EQ((*Cov)[2][1], 0.1f);
  EXPECT_FALSE(Pdata.Isopen());
}

// A Landau term (Smax > 0) needs Tc0 above 298.15 K as stored: Q298 is the
// square root of 1 - 298.15/Tc0. A typed 298.15 is below it in single
// precision. Without a Landau term (Smax <= 0) any Tc0 passes.
TEST_F(Dataset, LandauTc0MustBeAboveTheReferenceTemperature) {
  struct Case {
    std::string landau;
    int status;  // -1: read on
  } cases[] = {
      {"298.15 0.004 0.1", Statusfatal},
      {"250 0.004 0.1", Statusfatal},
      {"298.16 0.004 0.1", -1},
      {"298.15 0 0.1", -1},
      {"100 -1 -1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landau);
    out.str("");
    Write("1 entry\nx 1 1 1 0\n -1 2 3 4 5 6 7 8 9 1 " + c.landau + "\n2.5\nid\n");
    Readthermo(1);
    Names({"x"});
    Readthermo(2);
    EXPECT_EQ(Stops(3), c.status);
    if (c.status == Statusfatal) {
      EXPECT_NE(out.str().find(" BOMBED in readthermo : Landau Tc0 of x must be above 298.15 K\n"),
                std::string::npos)
          << out.str();
    }
    Resetioglobal();
    platform::Setconsole(&in, &out);
    Whatsopen = Toscreen;
    Controlio.pdatasuffix = "t";
  }
}

// The 12-value layout: a blank line 2, H, S and V after the closing 0, and the
// dK/dT of the first entry as the ninth word of its second line.
std::string Twelve(const std::string& dkdt) {
  return "2\n"
         "\n"
         "a 1 1 1 0 -100 0.1 2.0\n"
         " 0.1 1e-5 -100 -1 3e-5 5 400 4.5 " + dkdt + " -1 0.5\n"
         "b 1 5 1 0 -200 0.2 3.0\n"
         " 0.2 2e-5 -200 -2 4e-5 6 500 5.5 " + dkdt + " 0\n"
         "0.0 1 0 1\n"
         "twelve\n";
}

TEST_F(Dataset, TwelveValueLayoutTellsHowDkdtIsGiven) {
  struct Case {
    std::string word;
    bool proper;
  } cases[] = {{"-0.00015", false}, {"-0.0006", true}, {"0.0002", false}, {"-0.0002", false}, {"0.00021", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Write(Twelve(c.word));
    Readthermo(1);
    EXPECT_TRUE(Datanew);
    EXPECT_FALSE(Fourline);
    EXPECT_FALSE(Threealphaterms);
    EXPECT_EQ(Nbthd, 12);
    EXPECT_EQ(Properdkdt, c.proper);
    EXPECT_EQ(When1.str(), "twelve");
    Names({"b", "a"});
    Readthermo(2);
    Readthermo(3);
    float dkdt = std::stof(c.word);
    const Tdparams& b = (*Td)[1];
    EXPECT_EQ(b[9], 6.0f);
    EXPECT_EQ(b[10], 0.0f);
    EXPECT_EQ(b[11], 500.0f);
    EXPECT_EQ(b[12], 5.5f);
    EXPECT_EQ(b[13], c.proper ? dkdt : static_cast<float>(static_cast<double>(dkdt) * 500.0f));
    // Aqueous extra: 0.5 - cp b * 298.15 in single precision.
    EXPECT_EQ(Aqcp[2], static_cast<float>(0.5f - static_cast<double>(1e-5f) * 298.15));
    EXPECT_EQ(Checksum, 0.0);
    EXPECT_EQ((*Cov)[1][2], 0.0f);
    EXPECT_EQ((*Cov)[2][2], 1.0f);
  }
}

// The dsmode layouts: line 3 holds the mode, entries of 4 lines.
std::string Dsmode(int mode) {
  std::string alpha = mode == 2 ? "3e-5 4e-6 5e-7" : "3e-5 4e-6";
  return "2\n"
         "\n" +
         std::to_string(mode) +
         "\n"
         "ab 1 1 1 -3 0\n"
         " -100 0.1 2.0\n"
         " 0.1 1e-5 -100 -1\n"
         " " + alpha + " 400 4.5 -0.06 -1 0\n"
         "cd 1 5 1 0\n"
         " -200 0.2 3.0\n"
         " 0.2 2e-5 -200 -2\n"
         " " + alpha + " 500 5.5 -0.07 1 900 0.01 0.02\n"
         "12345.5\n"
         "1 0.5\n"
         "2 % id follows\n"
         "dsmode set\n";
}

TEST_F(Dataset, DsmodeLayouts) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Write(Dsmode(mode));
    Readthermo(1);
    EXPECT_TRUE(Datanew);
    EXPECT_TRUE(Fourline);
    EXPECT_TRUE(Properdkdt);
    EXPECT_EQ(Threealphaterms, mode == 2);
    EXPECT_EQ(Nbthd, mode == 2 ? 13 : 12);
    EXPECT_EQ((*Phnames)[2].str(), "cd      ");
    EXPECT_EQ(When1.str(), "dsmode set");
    Names({"cd", "ab"});
    Readthermo(2);
    // The negative code 3 of "ab" is passed over with no amount.
    EXPECT_EQ(Nox[2], 1);
    Readthermo(3);
    EXPECT_EQ(Checksum, 12345.5);
    const Tdparams& cd = (*Td)[1];
    EXPECT_EQ(cd[8], 3e-5f);
    EXPECT_EQ(cd[9], 4e-6f);
    EXPECT_EQ(cd[10], mode == 2 ? 5e-7f : 0.0f);
    EXPECT_EQ(cd[11], 500.0f);
    EXPECT_EQ(cd[12], 5.5f);
    EXPECT_EQ(cd[13], -0.07f);
    EXPECT_EQ(Landaut[1], 900.0f);
    EXPECT_EQ(Aqcp[2], 0.0f);  // code -1 with the value 0
    EXPECT_EQ((*Cov)[1][1], 2.0f);
    EXPECT_EQ((*Cov)[1][2], 0.5f);
  }
}

TEST_F(Dataset, EntryBackingTwoWorkingEndMembers) {
  Write(Oldlayout);
  Readthermo(1);
  Names({"ky", "q", "ky"});
  Readthermo(2);
  Readthermo(3);
  EXPECT_EQ((*Td)[3], (*Td)[1]);
  EXPECT_EQ((*Td)[1][1], -2593.11f);
  EXPECT_EQ((*C)[1][1], (*C)[1][3]);
  EXPECT_EQ((*Cov)[1][3], 3.5f);
  EXPECT_EQ((*Cov)[3][3], 3.5f);
  EXPECT_EQ((*Cov)[2][3], 0.2f);
  EXPECT_EQ(Nsite[3], 8);
}

TEST_F(Dataset, NamesOfOneAndOfTenCharacters) {
  Write("2\n"
        "x 1 1 1 0\n"
        " 1 2 3 4 5 6 7 8 9 0\n"
        "abcdefghij 1 1 1 0\n"
        " 1 2 3 4 5 6 7 8 9 0\n"
        "0 0\n0\nid\n");
  Readthermo(1);
  EXPECT_EQ((*Phnames)[1].str(), "x       ");
  EXPECT_EQ((*Phnames)[2].str(), "abcdefgh");
  EXPECT_EQ(When1.str(), "id");
  Names({"x"});
  Readthermo(2);
  EXPECT_EQ(Nsite[1], 1);
  Names({"abcdefgh"});
  EXPECT_EQ(Stops(2), Statusruntime);  // "ij" stands where the site count is read
}

// Every stage reads the file from its beginning; a dataset gone since the
// first stage is a run-time error naming it.
TEST_F(Dataset, DatasetGoneAfterTheFirstStage) {
  Write(Oldlayout);
  Readthermo(1);
  std::filesystem::remove("kddst.txt");
  std::ostringstream err;
  platform::Setconsole(&in, &out, &err);
  Names({"q"});
  EXPECT_EQ(Stops(2), Statusruntime);
  EXPECT_EQ(err.str(), "run-time error: kddst.txt: cannot be opened again\n");
}

TEST_F(Dataset, IdentificationLineFollowsTheLastCovarianceLine) {
  Write("1\n"
        "x 1 1 1 0\n"
        " 1 2 3 4 5 6 7 8 9 0\n"
        "7.5 trailing words\n"
        "the id\n");
  Readthermo(1);
  EXPECT_EQ(When1.str(), "the id");
}

TEST_F(Dataset, ComponentsWithoutOxygenKeepElementsAsRead) {
  Write("3\n"
        "a 1 9 1 3 1 1 3 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "b 1 11 2 1 0.5 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "c 1 1 1 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0\nid\n");
  Readthermo(1);
  Calcmode = Calctable;
  Names({"a", "b", "c"});
  Readthermo(2);
  // Order of the components: H2O, CO2, SiO2, Al2O3, ..., K2O.
  ASSERT_EQ(Nuv, 4);
  EXPECT_EQ(Nu, 4);
  EXPECT_EQ(Nne, 3);
  EXPECT_EQ(Ne, 0);
  EXPECT_EQ(Compname[1].str(), "H");
  EXPECT_EQ(Compname[2].str(), "Si");
  EXPECT_EQ(Compname[3].str(), "Al");
  EXPECT_EQ(Compname[4].str(), "K");
  EXPECT_EQ(Compdiv[2], 2);  // Si: 3, 0.5, 1
  EXPECT_EQ((*C)[2][1], 6);
  EXPECT_EQ((*C)[2][2], 1);
  EXPECT_EQ((*C)[2][3], 2);
  EXPECT_EQ((*C)[1][2], 2);
  EXPECT_EQ(Compdiv[1], 1);
}

TEST_F(Dataset, ExtraOxygenTurnsCationsIntoOxides) {
  Write("3\n"
        "mt 1 4 3 10 4 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "q 1 1 1 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "per 1 5 1 10 1 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0\nid\n");
  Readthermo(1);
  Calcmode = Calctable;
  Names({"mt", "q"});
  Readthermo(2);
  // SiO2, FeO, O in output order.
  ASSERT_EQ(Nuv, 3);
  EXPECT_EQ(Compname[1].str(), "SiO2");
  EXPECT_EQ(Compname[2].str(), "FeO");
  EXPECT_EQ(Compname[3].str(), "O");
  EXPECT_EQ((*C)[2][1], 3);
  EXPECT_EQ((*C)[3][1], 1);
  EXPECT_EQ((*C)[1][2], 1);
  EXPECT_EQ((*C)[3][2], -2);
  // Every excess zero: the O component is dropped, the names stay oxides.
  Names({"per"});
  Readthermo(2);
  ASSERT_EQ(Nuv, 1);
  EXPECT_EQ(Compname[1].str(), "MgO");
  // In list mode all 16 components stay, in code order.
  Calcmode = Calclist;
  Readthermo(2);
  ASSERT_EQ(Nuv, 16);
  EXPECT_EQ(Compname[5].str(), "MgO");
  EXPECT_EQ(Compname[10].str(), "O");
  EXPECT_EQ((*C)[5][1], 1);
  EXPECT_EQ((*C)[10][1], 0);
}

// An entry of 8 oxides takes the appended oxygen as a ninth pair; of two O
// pairs in one entry the last one counts.
TEST_F(Dataset, EightOxidesWithOxygenAndARepeatedOxygen) {
  Write("2\n"
        "big 1 1 1 2 1 3 2 4 1 5 1 6 1 7 1 8 2 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "mt 1 10 9 4 3 10 4 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0\nid\n");
  Readthermo(1);
  Calcmode = Calctable;
  Names({"big", "mt"});
  Readthermo(2);
  EXPECT_EQ(Nox[1], 9);
  EXPECT_EQ(Oxcode[1][9], 10);
  // SiO2 1, TiO2 1, Al2O3 1, FeO, MgO, MnO, CaO, Na2O 1 each: 12 oxygens, none listed.
  EXPECT_EQ(Oxno[1][9], -12.0f);
  EXPECT_EQ(Oxno[2][3], 1.0f);  // 4 - 3 from the last O pair
  ASSERT_EQ(Nuv, 9);
  EXPECT_EQ(Compname[9].str(), "O");
  EXPECT_EQ((*C)[9][1], -12);
  EXPECT_EQ((*C)[9][2], 1);
}

TEST_F(Dataset, EveryStopHasItsTagAndText) {
  const std::string entry = "x 1 1 1 0\n 1 2 3 4 5 6 7 8 9 0\n";
  struct Case {
    std::string file;
    std::vector<std::string> names;  // empty: the stop comes in stage 1
    std::string text;
  } cases[] = {
      {"1\n\n\n", {}, "readthermo : not expecting blank line"},
      {"1\n\nx 1 1 1 0 1 2 3\n 1 2 3 4 5 6 7 8\n", {}, "readthermo : insufficient info on 2nd line"},
      {"1\n\n3\n", {}, "readthermo : unimplemented dsmode"},
      {"1\n\n1 2\n", {}, "readthermo : unrecognised start of info"},
      {"1\n\n2.5\n", {}, "readthermo : unrecognised start of info"},
      {"1\n\nx 1 1 1 0 1 2 3\n 1 2 3 4 5 6 7 8 zz 0\n", {}, "reading : expecting a single (1); got: zz - dk/dt"},
      {"1\n\n200\n", {}, "getinteger : expecting an integer (2); got: 200 - dsmode"},
      {"1\n" + entry + "0\nid\n", {"y"}, "makep : stuff up : unrecognised name : y"},
      {"201\n", {}, "readthermo : too many end-members in the dataset: 201 (max = 200)"},
      {"1\nx 1 1 1 2 1 3 1 4 1 5 1 6 1 7 1 8 1 9 1 0\n 1 2 3 4 5 6 7 8 9 0\n0\nid\n",
       {"x"},
       "readthermo : more than 8 oxides in entry x"},
      {"1\nx 1 17 1 0\n 1 2 3 4 5 6 7 8 9 0\n0\nid\n", {"x"}, "readthermo : oxide code 17 (max = 16) in entry x"},
      {"1\n" + entry + "0\nid\n",
       {"x", "x", "x", "x", "x"},
       "makep : entry x is named by more than 4 working end-members"},
      {"1\nx 1 1 3e9 0\n 1 2 3 4 5 6 7 8 9 0\n0\nid\n", {"x"}, "li2i : longint -> int conversion failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Clearscreen();
    Write(c.file);
    if (c.names.empty()) {
      EXPECT_EQ(Stops(1), Statusfatal);
    } else {
      Readthermo(1);
      Names(c.names);
      EXPECT_EQ(Stops(2), Statusfatal);
    }
    EXPECT_NE(Screen().find(" BOMBED in " + c.text + "\n"), std::string::npos) << Screen();
    Reset();
    Whatsopen = Toscreen;
    Controlio.pdatasuffix = "t";
  }
}

// A number that single precision cannot hold stops the run naming where it
// stands, in the stage that reads it, before it can reach a calculation; so do
// the dK/dT and aqueous terms that the reader works out from such numbers.
TEST_F(Dataset, NumbersBeyondSinglePrecisionStop) {
  const std::string values = " 1 2 3 4 5 6 7 8 9 0\n";
  struct Case {
    std::string file;
    int32_t stage;
    std::string text;
  } cases[] = {
      {"1\nx 1 12 1e39 10 1e39 0\n" + values + "0\nid\n", 2, "entry x"},
      {"1\nx 1 1 -1e39 0\n" + values + "0\nid\n", 2, "entry x"},
      {"1\nx 1 1 1 0\n 1 2 3 4 5 6 7 3.5e38 9 0\n0\nid\n", 3, "entry x"},
      {"1\nx 1 1 1 0\n 1 2 3 4 5 6 7 8 9 1 900 1e300 0.1\n0\nid\n", 3, "entry x"},
      {"1\nx 1 1 1 0\n 1 2 3 4 5 6 7 8 9 -1 1e39\n0\nid\n", 3, "entry x"},
      // cp b 3e38 times 298.15 for the aqueous term
      {"1\nx 1 1 1 0\n 1 2 3 4 3e38 6 7 8 9 -1 5\n0\nid\n", 3, "entry x"},
      // dK/dT relative to K0, as the first entry tells: 1e30 times a K0 of 1e30
      {"2\n\nw 1 1 1 0 1 2 3\n 4 5 6 7 8 9 10 4 -1e-4 0\n"
       "x 1 1 1 0 1 2 3\n 4 5 6 7 8 9 1e30 4 1e30 0\n0\n0 0 0\nid\n",
       3, "entry x"},
      {"2\n" + ("x 1 1 1 0\n" + values) + ("y 1 1 1 0\n" + values) + "0 1e39 0\nid\n", 1,
       "the covariance of x and y"},
      {"1\n\n2\nx 1 1 1 0\n 1 2 3\n 4 5 6 7\n 8 9 10 11 12 13 0\n1e400\n0\nid\n", 1, "the checksum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in stage " + std::to_string(c.stage));
    out.str("");
    Write(c.file);
    if (c.stage == 1) {
      EXPECT_EQ(Stops(1), Statusfatal);
    } else {
      Readthermo(1);
      Names({"x"});
      if (c.stage == 3) Readthermo(2);
      EXPECT_EQ(Stops(c.stage), Statusfatal);
    }
    EXPECT_NE(out.str().find(" BOMBED in readthermo : number too large in " + c.text + "\n"), std::string::npos)
        << out.str();
    Resetioglobal();
    platform::Setconsole(&in, &out);
    Whatsopen = Toscreen;
    Controlio.pdatasuffix = "t";
  }
}

// Values the end-member's Gibbs energy cannot use stop where the dataset is
// read, naming the entry: the volume term divides by K' - 1 and by K' (unless
// V or K0 is 0, when it needs neither), the Landau term by K0, and the mass
// balance by the amount of matter, which an entry of zero amounts lacks.
TEST_F(Dataset, ValuesTheCalculationCannotUseStop) {
  // One entry in the 12-value layout: V, then K0, K' and the extra code.
  auto entry = [](const std::string& oxides, const std::string& v, const std::string& k0kp,
                  const std::string& extra) {
    return "1\n\nx 1 " + oxides + " 0 -100 0.1 " + v + "\n 0.1 1e-5 -100 -1 3e-5 5 " + k0kp + " -0.0006 " + extra +
           "\n0.0 1\nid\n";
  };
  struct Case {
    std::string file;
    int32_t stage;     // the stage that stops, 0: none does
    std::string text;  // after "BOMBED in readthermo : entry x has "
  } cases[] = {
      {entry("1 1", "2.0", "400 1", "0"), 3, "K' = 1, which its volume term cannot use"},
      {entry("1 1", "2.0", "400 0", "0"), 3, "K' = 0 with K0 not 0, which its volume term cannot use"},
      {entry("1 1", "2.0", "0 4", "1 900 0.004 0.1"), 3, "K0 = 0, which its Landau term cannot use"},
      {entry("1 1", "0", "0 4", "1 900 0.004 0"), 3, "K0 = 0, which its Landau term cannot use"},
      {entry("1 0 10 0", "2.0", "400 4", "0"), 2, "no composition: every amount is 0"},
      {entry("-3", "2.0", "400 4", "0"), 2, "no composition: every amount is 0"},
      // no volume term, or P V alone: K' is not used
      {entry("1 1", "0", "400 1", "0"), 0, ""},
      {entry("1 1", "2.0", "0 1", "0"), 0, ""},
      {entry("1 1", "2.0", "0 0", "0"), 0, ""},
      // K0 = 0 without a Landau term, and a Landau term with K0
      {entry("1 1", "2.0", "0 4", "1 900 0 0.1"), 0, ""},
      {entry("1 1", "2.0", "400 4", "1 900 0.004 0.1"), 0, ""},
      {entry("1 0 10 2", "2.0", "400 4", "0"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Clearscreen();
    Write(c.file);
    Readthermo(1);
    Names({"x"});
    if (c.stage == 0) {
      Readthermo(2);
      Readthermo(3);
    } else {
      if (c.stage == 3) Readthermo(2);
      EXPECT_EQ(Stops(c.stage), Statusfatal);
      EXPECT_NE(Screen().find(" BOMBED in readthermo : entry x has " + c.text + "\n"), std::string::npos)
          << Screen();
    }
    Reset();
    Whatsopen = Toscreen;
    Controlio.pdatasuffix = "t";
  }
}

// The bundled example gives compositions as elements with their oxygen, so the
// components are oxides, and carries sdH^2 of the end-member data on the
// diagonal of its enthalpy covariances.
TEST_F(Dataset, TheExampleDataset) {
  std::filesystem::copy_file(KD_EXAMPLES_DIR "/first-run/kdds.txt", "kddst.txt");
  struct Entry {
    const char* name;
    float sdh;
    // moles of H2O, CO2, SiO2, Al2O3, CaO, MgO, K2O per formula unit
    std::vector<float> oxides;
  };
  const std::vector<Entry> entries = {
      {"q", 0.30f, {0, 0, 1, 0, 0, 0, 0}},        {"ky", 0.70f, {0, 0, 1, 1, 0, 0, 0}},
      {"and", 0.72f, {0, 0, 1, 1, 0, 0, 0}},      {"sill", 0.72f, {0, 0, 1, 1, 0, 0, 0}},
      {"cc", 0.50f, {0, 1, 0, 0, 1, 0, 0}},       {"wo", 0.60f, {0, 0, 1, 0, 1, 0, 0}},
      {"per", 0.30f, {0, 0, 0, 0, 0, 1, 0}},      {"br", 0.40f, {1, 0, 0, 0, 0, 1, 0}},
      {"mu", 1.60f, {1, 0, 3, 1.5f, 0, 0, 0.5f}}, {"san", 1.20f, {0, 0, 3, 0.5f, 0, 0, 0.5f}},
      {"mic", 1.20f, {0, 0, 3, 0.5f, 0, 0, 0.5f}}, {"H2O", 0.03f, {1, 0, 0, 0, 0, 0, 0}},
      {"CO2", 0.05f, {0, 1, 0, 0, 0, 0, 0}},
  };
  Readthermo(1);
  ASSERT_EQ(Ntp, 13);
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  Names(names);
  Calcmode = Calctable;
  Readthermo(2);
  const std::vector<std::string> components = {"H2O", "CO2", "SiO2", "Al2O3", "CaO", "MgO", "K2O"};
  ASSERT_EQ(Nuv, 7);
  for (int32_t i = 1; i <= Nuv; ++i) EXPECT_EQ(Compname[i].str(), components[i - 1]);
  Readthermo(3);
  for (int32_t j = 1; j <= Ncv; ++j) {
    const Entry& e = entries[j - 1];
    SCOPED_TRACE(e.name);
    for (int32_t i = 1; i <= Nuv; ++i)
      EXPECT_EQ(static_cast<float>((*C)[i][j]) / static_cast<float>(Compdiv[i]), e.oxides[i - 1])
          << Compname[i].str();
    EXPECT_FLOAT_EQ((*Cov)[j][j], e.sdh * e.sdh);
    for (int32_t k = 1; k <= Ncv; ++k) EXPECT_EQ((*Cov)[j][k], k == j ? (*Cov)[j][j] : 0.0f);
  }
}

}  // namespace
}  // namespace kd
