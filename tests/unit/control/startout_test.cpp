/*
 * Exercises Startout, which announces and opens the output files at the start of a calculation
 * and, on later calculations, asks whether output should stay in the same main file. Whatsopen is
 * a bit set of open channels, tested against the masks below; the fixture starts with the screen
 * and a freshly created log file. Calculation sets the outer and inner loop counters and the old
 * and new datafile suffixes before the call. It also types any answers and clears the screen
 * first, so Screen() holds only that call's output.
 */
#include "control/startout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "control/controltest.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

// Each mask is one bit of Whatsopen, matching Bitv[k] = 2^k as filled in SetUp: screen is bit 0,
// main output bit 2, log bit 3, postscript bit 4 and plot bit 5.
constexpr Channelset Screenmask = 1, Mainmask = 4, Logmask = 8, Psmask = 16, Plotmask = 32;

class Startouttest : public kdtest::Scriptfixture {
 protected:
  void SetUp() override {
    Scriptfixture::SetUp();
    for (int k = 0; k <= 30; ++k) Bitv[k] = int64_t{1} << k;
    Controlio.version = "KORVANDELL 3.25";
    Controlio.outfilename = "kdo.txt";
    Controlio.logfilename = "kdlog.txt";
    Controlio.psfilename = "kdps.txt";
    Controlio.plotfilename = "kddr.txt";
    Controlio.makelog = true;
    Controlio.makeps = false;
    Controlio.makeo = true;
    Whenstring = "10:04:05 on  7 Mar 2026";
    When1 = "dataset of 3 end-members";
    Logfile.Bind("kdlog.txt");
    Logfile.Create();
    Whatsopen = Screenmask | Logmask;
  }

  void Calculation(int32_t bigloop, int32_t littleloop, const char* oldsuffix, const char* suffix,
                   const std::string& answers = "") {
    Bigloop = bigloop;
    Littleloop = littleloop;
    Olddatafilenamesuffix = oldsuffix;
    Datafilenamesuffix = suffix;
    Type(answers);
    Clearscreen();
    Startout();
  }

  static std::string File(const char* name) {
    // Any of the four file objects bound to the name is closed before the file is read back from
    // disk.
    for (auto* f : {&Out, &Logfile, &Psfile, &Ofile})
      if (f->Name() == name) f->Close();
    return kdtest::Readfile(name);
  }

  const std::string Header = "KORVANDELL 3.25  running at 10:04:05 on  7 Mar 2026, with\ndataset of 3 end-members\n\n";
  const std::string Note = "[display/print with fixed width font (eg Monaco)]\n\n";
};

TEST_F(Startouttest, FirstCalculationMakesTheFilesWithoutAQuestion) {
  // The suffix goes before the extension of the main output name: "kdo.txt" with suffix "1"
  // becomes "kdo1.txt", as the announcement shows.
  Calculation(1, 1, "", "1");
  const std::string announce =
      "log output is in \"kdlog.txt\"\n"
      "main output is in the file, \"kdo1.txt\"\n"
      "other (eg plotvex) output is in the file, \"kddr.txt\"\n";
  EXPECT_EQ(Screen(), announce);
  EXPECT_EQ(Whatsopen, Screenmask | Logmask | Mainmask | Plotmask);
  EXPECT_EQ(File("kdo1.txt"), Note + Header);
  // The log gets the same announcement lines as the screen, then a blank line and the header,
  // whereas the main output opens with the fixed-width note.
  EXPECT_EQ(File("kdlog.txt"), announce + "\n" + Header);
  EXPECT_EQ(File("kddr.txt"), "");
}

TEST_F(Startouttest, RepeatWithTheSameSuffixWritesEqualsSigns) {
  Calculation(1, 1, "", "1");
  // Same outer loop and same suffix: no question is asked, and a line of 52 equals signs separates
  // the two runs in the main output.
  Calculation(1, 2, "1", "1");
  const std::string equals(52, '=');
  EXPECT_EQ(Screen(), equals + "\n");
  EXPECT_EQ(File("kdo1.txt"), Note + Header + equals + "\n");
}

TEST_F(Startouttest, AnotherSuffixAsksAndAnEmptyAnswerKeepsTheFiles) {
  Calculation(1, 1, "", "1");
  // A new suffix brings the question; an empty answer keeps the old main file, so no kdo2.txt is
  // made.
  Calculation(1, 2, "1", "2", "\n");
  EXPECT_EQ(Screen(), "put output in same output file ? " + std::string(52, '=') + "\n");
  EXPECT_FALSE(std::ifstream("kdo2.txt").good());
}

TEST_F(Startouttest, AnotherSuffixAnsweredNoMakesANewMainOutput) {
  Calculation(1, 1, "", "1");
  Calculation(1, 2, "1", "2", "no\n");
  EXPECT_EQ(Screen(),
            "put output in same output file ? "
            "log output is in \"kdlog.txt\"\n"
            "main output is in the file, \"kdo2.txt\"\n"
            "other (eg plotvex) output is in the file, \"kddr.txt\"\n");
  EXPECT_EQ(Whatsopen, Screenmask | Logmask | Mainmask | Plotmask);
  EXPECT_EQ(File("kdo2.txt"), Note + Header);
  // The earlier main output is left as it was; only the file for the new suffix is made.
  EXPECT_EQ(File("kdo1.txt"), Note + Header);
}

TEST_F(Startouttest, LaterPassAsksAndYesWritesAsterisks) {
  Calculation(1, 1, "", "1");
  // A new outer loop brings the question even with the same suffix, and "y" marks the break with
  // 46 asterisks instead of equals signs.
  Calculation(2, 1, "1", "1", "y\n");
  EXPECT_EQ(Screen(), "put output in same output file ? " + std::string(46, '*') + "\n");
}

TEST_F(Startouttest, LaterPassAnsweredNoWithTheSameSuffixReplacesTheMainOutput) {
  Calculation(1, 1, "", "1");
  // With the same suffix, "no" makes kdo1.txt again, so only one note and header remain.
  Calculation(2, 1, "1", "1", "no\n");
  EXPECT_EQ(File("kdo1.txt"), Note + Header);
}

TEST_F(Startouttest, PostscriptFileGetsItsHeader) {
  Controlio.makeps = true;
  Calculation(1, 1, "", "");
  EXPECT_EQ(Screen(),
            "log output is in \"kdlog.txt\"\n"
            "main output is in the file, \"kdo.txt\"\n"
            "postscript output is in the file, \"kdps.txt\"\n"
            "other (eg plotvex) output is in the file, \"kddr.txt\"\n");
  EXPECT_EQ(Whatsopen, Screenmask | Logmask | Mainmask | Psmask | Plotmask);
  EXPECT_EQ(File("kdps.txt").rfind("%!PS-Adobe-2.0\n", 0), 0u);
}

TEST_F(Startouttest, SecondDecisionReplacesEveryFileAndKeepsTheMembersOnce) {
  Controlio.makeps = true;
  Calculation(1, 1, "", "1");
  Calculation(1, 2, "1", "2", "no\n");
  EXPECT_EQ(Screen(),
            "put output in same output file ? "
            "log output is in \"kdlog.txt\"\n"
            "main output is in the file, \"kdo2.txt\"\n"
            "postscript output is in the file, \"kdps.txt\"\n"
            "other (eg plotvex) output is in the file, \"kddr.txt\"\n");
  EXPECT_EQ(Whatsopen, Screenmask | Logmask | Mainmask | Psmask | Plotmask);
  const std::string ps = File("kdps.txt");
  // rfind finding the header at position 0 means no later copy follows the first.
  EXPECT_EQ(ps.rfind("%!PS-Adobe-2.0\n"), 0u);  // one header: the file was made anew
  EXPECT_EQ(File("kdo2.txt"), Note + Header);
}

TEST_F(Startouttest, SwitchedOffFilesStayOpenAtTheNextDecision) {
  Controlio.makeps = true;
  Calculation(1, 1, "", "");
  Controlio.makeps = false;
  Controlio.makeo = false;
  Calculation(2, 1, "", "", "no\n");
  // Turning makeps and makeo off does not close the files opened by the earlier calculation: their
  // bits stay set, and only the log and main lines are announced.
  EXPECT_EQ(Whatsopen, Screenmask | Logmask | Mainmask | Psmask | Plotmask);
  EXPECT_TRUE(Psfile.Isopen());
  EXPECT_TRUE(Ofile.Isopen());
  EXPECT_EQ(Screen(),
            "put output in same output file ? "
            "log output is in \"kdlog.txt\"\n"
            "main output is in the file, \"kdo.txt\"\n");
}

TEST_F(Startouttest, WithoutALogNothingAnnouncesIt) {
  Logfile.Close();
  Whatsopen = Screenmask;
  Controlio.makelog = false;
  Controlio.makeo = false;
  Calculation(1, 1, "", "");
  // With no log and makeo off, the main output is the only announcement.
  EXPECT_EQ(Screen(), "main output is in the file, \"kdo.txt\"\n");
  EXPECT_EQ(File("kdo.txt"), Note + Header);
}

}  // namespace
}  // namespace kd
