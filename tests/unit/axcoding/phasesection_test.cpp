/*
 * Tests Setupphases, which reads the datafile's phase section into the pure- and solution-phase
 * records, along with its helpers: name lookup, the token stream and the repeat check. Each case
 * builds a Section, which writes kddt.txt and resets the globals, runs it, then inspects Np, Np0,
 * the records, the echoed screen text or the fatal line. A pure phase comes in a short form (an
 * end-member name, then an optional activity and sd) or a long form (a phase name, a count,
 * end-member names, activities and options). Reading leaves Data positioned for the script after
 * the section.
 */
#include "axcoding/phasesection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "axcoding/endmembernames.h"
#include "axcoding/tokens.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Section;

const Purephaserecord& Pure(int32_t i) { return (*Prec0)[i]; }

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The datafile's name gives the run's suffix; unusual names are noted.
TEST(Setupphases, DatafileNamesAndSuffixes) {
  // defaultname and suffix seed Controlio, file is the file actually written, and expected is the
  // suffix Setupphases derives. warn and addtxt say which screen notes must appear.
  struct Case {
    const char* defaultname;
    const char* suffix;
    const char* file;
    const char* expected;
    bool warn;
    bool addtxt;
  };
  // For example, kdd.txt with suffix blah reads kddblah.txt silently, and a kqd stem keeps blah
  // but warns about the form. mydata.txt yields an empty suffix, while kddzz, lacking .txt, yields
  // zz and a note to add the extension.
  const std::vector<Case> cases = {
      {"kdd.txt", "blah", "kddblah.txt", "blah", false, false},
      {"kqd.txt", "blah", "kqdblah.txt", "blah", true, false},
      {"b.txt", "lah", "blah.txt", "blah", true, false},
      {"m.txt", "ydata", "mydata.txt", "", true, false},
      {"abc.txt", "", "abc.txt", "abc", true, false},
      {"kddzz", "q", "kddzz", "zz", false, true},
      {"xy", "q", "xy", "xy", true, true},
  };
  for (const Case& c : cases) {
    Section s("", "\n");
    Controlio.datafilename = c.defaultname;
    Controlio.datasuffix = c.suffix;
    kdtest::Writefile(c.file, "q\n*\n");
    // An empty suffix is asked for; the answer is empty.
    ASSERT_EQ(s.Run(), -1) << c.file << "\n" << s.Screen();
    EXPECT_EQ(Datafilenamesuffix, c.expected) << c.file;
    EXPECT_EQ(Has(s.Screen(), "*datafile name should have form kddblah.txt\n"), c.warn) << c.file;
    EXPECT_EQ(Has(s.Screen(), "*add a .txt extension to the datafile name\n"), c.addtxt) << c.file;
    EXPECT_TRUE(Has(s.Screen(), std::string("datafile being read: \"") + c.file + "\"\n" +
                                    "reading phase info from this file ...\n"))
        << s.Screen();
    // The datafile is left open after the section, for the reading that follows.
    EXPECT_TRUE(Dataopen);
  }
}

TEST(Setupphases, KddWithoutSuffixHasNoWarning) {
  // With kdd.txt and an empty suffix, kdd.txt itself is read, the suffix stays empty and no form
  // note is printed.
  Section s("", "\n");
  Controlio.datasuffix = "";
  kdtest::Writefile("kdd.txt", "q\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Datafilenamesuffix, "");
  EXPECT_FALSE(Has(s.Screen(), "should have form"));
}

TEST(Setupphases, OldSuffixKeptFromTheLastCalculation) {
  Section s("q\n*\n");
  Datafilenamesuffix = "old";
  // With Littleloop 2, the previous suffix "old" moves to Olddatafilenamesuffix before the new
  // suffix t is taken. With Littleloop 1 it becomes ":" instead.
  Littleloop = 2;
  ASSERT_EQ(s.Run(), -1);
  EXPECT_EQ(Olddatafilenamesuffix, "old");
  EXPECT_EQ(Datafilenamesuffix, "t");
  Littleloop = 1;
  ASSERT_EQ(s.Run(), -1);
  EXPECT_EQ(Olddatafilenamesuffix, ":");
}

TEST(Setupphases, CompletePureSectionIntoTheRecords) {
  // The section has q in short form, ky with activity 0.8 and sd 0.05, long forms silli and andx,
  // a made pyr whose name is not in the dataset, and gro with thermo. % starts a comment to the
  // line end, a tab counts as a blank, and a line that starts with "*" ends the section.
  Section s(
      "% phases of a small test\n"
      "q   ky 0.8 0.05\n"
      "silli 1 sill 0.9 0\n"
      "\tandx 1 and DQF unlandau 1.5 -0.001 0.02 % a comment\n"
      "pyr 1 pyr make 2 py 1/2 alm 0.5 DQF 1 2 3\n"
      "gro 1 gro thermo\n"
      "*** end of the phases\n"
      "script line\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Np, 6);
  EXPECT_EQ(Np0, 6);
  EXPECT_EQ(Npss, 0);
  EXPECT_EQ(Fluidtype, 0);

  EXPECT_EQ(Pure(1).phname, "q");
  EXPECT_EQ(Pure(1).emname, "q");
  EXPECT_EQ(Pure(1).activity, 1.0f);
  EXPECT_EQ(Pure(1).sdactivity, 0.0f);
  EXPECT_EQ(Pure(1).nmake, 0);
  EXPECT_TRUE(Pure(1).landau);

  EXPECT_EQ(Pure(2).emname, "ky");
  EXPECT_EQ(Pure(2).activity, 0.8f);
  EXPECT_EQ(Pure(2).sdactivity, 0.05f);

  EXPECT_EQ(Pure(3).phname, "silli");
  EXPECT_EQ(Pure(3).emname, "sill");
  EXPECT_EQ(Pure(3).activity, 0.9f);
  EXPECT_EQ(Pure(3).sdactivity, 0.0f);

  EXPECT_EQ(Pure(4).emname, "and");
  EXPECT_FALSE(Pure(4).landau);
  EXPECT_EQ(Pure(4).dqfa, 1.5f);
  EXPECT_EQ(Pure(4).dqfb, -0.001f);
  EXPECT_EQ(Pure(4).dqfc, 0.02f);

  // Made end-member: not looked up in the dataset.
  EXPECT_EQ(Pure(5).emname, "pyr");
  EXPECT_EQ(Pure(5).nmake, 2);
  // The recipe 1/2 and 0.5 shares divisor 2, so both coefficients are 1.
  EXPECT_EQ(Pure(5).makediv, 2);
  EXPECT_EQ(Pure(5).makename[1], "py");
  EXPECT_EQ(Pure(5).makename[2], "alm");
  EXPECT_EQ(Pure(5).makecoef[1], 1);
  EXPECT_EQ(Pure(5).makecoef[2], 1);
  EXPECT_TRUE(Pure(5).landau);
  EXPECT_EQ(Pure(5).dqfa, 1.0f);
  EXPECT_EQ(Pure(5).dqfc, 3.0f);

  EXPECT_EQ(Pure(6).emname, "gro");
  EXPECT_EQ(Pure(6).nmake, -1);
  EXPECT_EQ(Pure(6).charge1, 0);

  // Records past the last phase read keep the reset name "unset".
  EXPECT_EQ(Pure(7).phname, "unset");
  EXPECT_FALSE(Pure(1).modeiso);

  // The names echoed, then the line ended; the script reader reads on from
  // the line after the "*" line.
  EXPECT_TRUE(Has(s.Screen(), "q  ky  silli  andx  pyr  gro  \n")) << s.Screen();
  Namelist words;
  int32_t n = 0;
  // n 2 shows the next line read from Data is "script line".
  Readstrings(Data, words, n, true);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(words[1], "script");
}

TEST(Setupphases, RecordsAreResetForEveryCalculation) {
  // Values left by an earlier calculation at Prec0 index 2 and Prec1 index 15 are reset, even
  // though this one-phase section never reaches them.
  Section s("ky 0.5\n*\n");
  (*Prec0)[2].phname = "old";
  (*Prec0)[2].nmake = 3;
  (*Prec1)[15].phname = "old";
  (*Prec1)[15].nem = 4;
  ASSERT_EQ(s.Run(), -1);
  EXPECT_EQ((*Prec0)[2].phname, "unset");
  EXPECT_EQ((*Prec0)[2].nmake, 0);
  EXPECT_EQ((*Prec1)[15].phname, "unset");
  EXPECT_EQ((*Prec1)[15].nem, 0);
}

// Seventeen names are echoed as sixteen on one line, each followed by two blanks, and then the
// seventeenth on the next line.
TEST(Setupphases, EchoesSixteenNamesToALine) {
  std::string section;
  for (int i = 0; i < 17; ++i) section += "ky ";
  Section s(section + "\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "ky  ";
  EXPECT_TRUE(Has(s.Screen(), "...\n" + sixteen + "\nky  \n")) << s.Screen();
  EXPECT_EQ(Np0, 17);
}

// With exactly sixteen phases, the full line ends and the echo's own line end follows, leaving an
// empty line.
TEST(Setupphases, AfterTheSixteenthPhaseTwoLineEnds) {
  std::string section;
  for (int i = 0; i < 16; ++i) section += "q ";
  Section s(section + "\n*\n");
  ASSERT_EQ(s.Run(), -1);
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "q  ";
  EXPECT_TRUE(Has(s.Screen(), sixteen + "\n\n")) << s.Screen();
}

TEST(Setupphases, AmbiguousOneAsksWhatItMeans) {
  const std::string note =
      "\ndatafile appears to be ambiguous: a 1 immediately follows ky;\n"
      "this means either an activity of 1, or it's a 1 end-member phase.\n"
      "the '1' its activity ? ";
  {
    // A 1 after a dataset name in the short form could be an activity or a long-form count, so the
    // user is asked. "y" takes it as activity 1, and q becomes the next phase.
    Section s("ky 1 q\n*\n", "y\n");
    ASSERT_EQ(s.Run(), -1) << s.Screen();
    EXPECT_TRUE(Has(s.Screen(), note)) << s.Screen();
    EXPECT_EQ(Pure(1).activity, 1.0f);
    EXPECT_EQ(Pure(2).phname, "q");
  }
  {
    // No: the 1 is the count of the long form, so an end-member name may follow.
    Section s("ky 1 sill 0.5 q\n*\n", "no\n");
    ASSERT_EQ(s.Run(), -1) << s.Screen();
    EXPECT_EQ(Pure(1).emname, "sill");
    EXPECT_EQ(Pure(1).activity, 0.5f);
    EXPECT_EQ(Pure(2).phname, "q");
  }
  {
    // A name that is not in the dataset takes the 1 as the count, silently.
    Section s("kyan 1 ky\n*\n");
    ASSERT_EQ(s.Run(), -1) << s.Screen();
    EXPECT_FALSE(Has(s.Screen(), "ambiguous"));
    EXPECT_EQ(Pure(1).emname, "ky");
  }
}

TEST(Setupphases, LongFormActivityAndOptions) {
  // 1 after the end-member name is the activity, 0 after it the sd.
  Section s("kyan 1 ky 1 0 sil 1 sill 0.5 3 1 2 3 DQF 4 5 6\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Pure(1).activity, 1.0f);
  EXPECT_EQ(Pure(1).sdactivity, 0.0f);
  EXPECT_EQ(Pure(2).activity, 0.5f);
  EXPECT_EQ(Pure(2).dqfa, 4.0f);  // the second DQF replaces the first
  EXPECT_EQ(Pure(2).dqfc, 6.0f);
  EXPECT_EQ(Np0, 2);
}

TEST(Setupphases, PhaseNamedLikeAnOptionAfterTheLongForm) {
  // A line starting with an option word continues the previous phase: make 1 sill 1 becomes kyan's
  // recipe, and no second phase is made.
  Section s("kyan 1 ky\nmake 1 sill 1\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Np, 1);
  EXPECT_EQ(Pure(1).nmake, 1);
  EXPECT_EQ(Pure(1).makename[1], "sill");
}

TEST(Setupphases, EndsOfTheSection) {
  struct Case {
    const char* text;
    int status;
    int np;
  };
  // "q\n*" ends the section on a "*" that has no line end, after one phase.
  const std::vector<Case> cases = {
      {"q ky\n\n   \n", -1, 2},         // lines without words end the file
      {"q ky", -1, 2},                  // the only line is the file's last
      {"q ky\n", -1, 2},
      {"\n% note\nq ky\n", -1, 2},
      {"q\nky\n", Statusfatal, 0},      // last token on the last line: problems reading
      {"q\n*", -1, 1},
  };
  for (const Case& c : cases) {
    Section s(c.text);
    ASSERT_EQ(s.Run(), c.status) << c.text << "\n" << s.Screen();
    if (c.status == -1) {
      EXPECT_EQ(Np, c.np) << c.text;
    } else {
      EXPECT_TRUE(s.Bombedwith("read", "problems reading")) << s.Screen();
    }
  }
}

TEST(Setupphases, Stops) {
  struct Case {
    std::string text;
    const char* where;
    std::string what;
  };
  std::string fiftyone;
  for (int i = 0; i < 51; ++i) fiftyone += "q\n";
  // Fifty-one q lines exceed the limit of 50. After "ky 0.8" the 1 is read where the next phase
  // name is expected. A long-form count must be an integer, and 200 after q is taken as a count
  // and refused.
  const std::vector<Case> cases = {
      {"% nothing\n\n* end\n", "setup phases", "not enough in file"},
      {"", "read", "problems reading"},
      {fiftyone + "*\n", "setup phases", "too many phases (max = 50) "},
      {"ky 0.8 1\n*\n", "reading", "expecting a name; got: 1 - name for 2nd phase"},
      {"q 0.5 1/2\n*\n", "reading", "expecting a name; got: 1/2 - name for 2nd phase"},
      {"ky 0.0\n*\n", "setupphases", "activity for ky not 0>a\xB3" "1"},
      {"ky 1.5\n*\n", "setupphases", "activity for ky not 0>a\xB3" "1"},
      {"kyan 1 ky 1.5\n*\n", "setupphases", "activity for kyan not 0 > a \xB3 1"},
      {"kyan 1\n*\n", "read", "unexpected end of input"},
      {"kyan 1/2 ky\n*\n", "getinteger",
       "expecting an integer (1); got: 1/2 - no of end-members of kyan"},
      {"kyan\n*\n", "reading", "kyan not in \"kdds.txt\""},
      {"kyan 1 kyanite\n*\n", "reading", "kyanite not in \"kdds.txt\""},
      {"H+\n*\n", "setupphases", "charged species not allowed as end-members"},
      {"2.5\n*\n", "reading", "expecting a name; got: 2.5 - name for 1st phase"},
      {"q 200\n*\n", "getinteger",
       "expecting an integer (2); got: 200 - no of end-members in q"},
  };
  for (const Case& c : cases) {
    Section s(c.text);
    EXPECT_EQ(s.Run(), Statusfatal) << c.text;
    EXPECT_TRUE(s.Bombedwith(c.where, c.what)) << c.text << "\n" << s.Screen();
  }
}

// The section may name a phase twice; a calculation may not, since its
// unknowns would hold the same end-members twice.
TEST(Refuserepeats, APhaseNamedTwiceStops) {
  const struct {
    const char* text;
    const char* repeated;  // nullptr: no stop
  } cases[] = {
      {"q ky q\n*\n", "q"},
      {"q ky 0.5 ky\n*\n", "ky"},
      {"ky q sill\n*\n", nullptr},
  };
  // Setupphases itself accepts a repeated phase; only Refuserepeats, run afterwards, stops.
  for (const auto& c : cases) {
    Section s(c.text);
    ASSERT_EQ(s.Run(), kdtest::Returned) << s.Screen();
    const int status = kdtest::Stopstatus([] { Refuserepeats(); });
    if (c.repeated == nullptr) {
      EXPECT_EQ(status, kdtest::Returned) << c.text;
    } else {
      EXPECT_EQ(status, Statusfatal) << c.text;
      EXPECT_TRUE(s.Bombedwith("setup phases", std::string("phase ") + c.repeated + " is named twice"))
          << s.Screen();
    }
  }
}

TEST(Setupphases, ShortFormActivityAtTheEndOfTheSection) {
  // A short-form activity may be the file's last word, with no "*" line. An sd of 0 after it is
  // kept.
  Section s("ky 0.75\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Pure(1).activity, 0.75f);
  Section t("ky 0.75 0\n*\n");
  ASSERT_EQ(t.Run(), -1) << t.Screen();
  EXPECT_EQ(Pure(1).sdactivity, 0.0f);
}

// Names are looked up among Datasetnames, where ky is the second. Surrounding blanks and tabs are
// dropped, case matters, and a miss sets index to 0.
TEST(Setupphases, IsphnameTrimsBlanksAndKeepsCase) {
  Section s("");
  int32_t index = -1;
  EXPECT_TRUE(Isphname("ky", index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(Isphname(" ky\t", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(Isphname("KY", index));
  EXPECT_EQ(index, 0);
}

// A + or - in the name marks a species as aqueous; the empty name is not.
TEST(Setupphases, IsaqLooksForChargeSigns) {
  EXPECT_TRUE(Isaq("Na+"));
  EXPECT_TRUE(Isaq("Cl-"));
  EXPECT_FALSE(Isaq("q"));
  EXPECT_FALSE(Isaq(""));
}

TEST(Setupphases, InckokAndGstring) {
  // Inckok shifts the current token into Lasttoken and Lastkind, then reads on across line ends.
  // It gives a, then the integer 1, the real 2.5 and the rational 3/4; the "*" line gives
  // Wordempty.
  Section s("a 1 2.5\n3/4\n* rest\n");
  ASSERT_EQ(kdtest::Stopstatus([&] { s.Open(); }), -1);
  EXPECT_EQ(Curtoken, "a");
  EXPECT_EQ(Curkind, Wordother);
  Inckok("first");
  EXPECT_EQ(Lasttoken, "a");
  EXPECT_EQ(Gstring(Lastkind, Lasttoken, "ctx"), "a");
  EXPECT_EQ(Curkind, Wordinteger);
  Inckok("second");
  EXPECT_EQ(Curkind, Wordreal);
  Inckok("third");
  EXPECT_EQ(Curtoken, "3/4");
  EXPECT_EQ(Curkind, Wordrational);
  Inckok("fourth");
  EXPECT_EQ(Curkind, Wordempty);
  // Gstring stops when the last token is not a name, here 3/4.
  EXPECT_EQ(kdtest::Stopstatus([] { Gstring(Lastkind, Lasttoken, "ctx"); }), Statusfatal);
  EXPECT_TRUE(s.Bombedwith("reading", "expecting a name; got: 3/4 - ctx"));
  Whatsopen = Toscreen;  // the stop closed the log
  EXPECT_EQ(kdtest::Stopstatus([] { Inckok("after the end"); }), Statusfatal);
  EXPECT_TRUE(s.Bombedwith("reading", "unexpected end of input: after the end"));
}

TEST(Setupphases, FiftyWordsOnTheFilesLastLine) {
  std::string line;
  // Fifty names on a last line without a line end are all read, reaching the 50-phase limit.
  for (int i = 0; i < 50; ++i) line += "q ";
  Section s(line);
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Np0, 50);
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

// A missing datafile: the listing is offered and the name typed back as it
// is listed is read without a stop.
TEST(Setupphases, MissingDatafileNameTypedBackAsListed) {
  kdtest::Section s("q\n*\n", "y\n./kdd1.txt\n");
  kdtest::Writefile("kdd1.txt", "ky 0.5\n*\n");
  // With suffix zz the reader looks for kddzz.txt, which was never written, so the missing-file
  // question is asked.
  Controlio.datasuffix = "zz";
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_NE(s.Screen().find("file does not exist: would you like me to look for it ? "),
            std::string::npos);
  EXPECT_NE(s.Screen().find("./kdd1.txt\n./kddt.txt\n"), std::string::npos) << s.Screen();
  EXPECT_NE(s.Screen().find("datafile being read: \"kdd1.txt\"\n"), std::string::npos)
      << s.Screen();
  // The name is read as kdd1.txt, without the leading ./, and the suffix derived from it is "1".
  EXPECT_EQ(Datafilenamesuffix, "1");
  EXPECT_EQ((*Prec0)[1].emname, "ky");
  EXPECT_EQ((*Prec0)[1].activity, 0.5f);
}

}  // namespace
}  // namespace kd
