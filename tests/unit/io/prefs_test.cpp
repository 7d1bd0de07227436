/*
 * Checks Readprefs, which reads kdprefs.txt into the global Controlio record: switches, numbers
 * with ranges, suffixes and the file creator, with defaults kept when the file is missing, empty
 * or opens with a star line. Readwith writes the text and sets Controlio.version first, because
 * with another version string the file is not read. Readprefs restores the defaults itself, which
 * is why no test clears the record between cases. A suffix that would name an output file or holds
 * '/' is reported on the screen and dropped.
 */
#include "io/prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Tempfolder;

// Reads a preferences file of the given text with a fresh record.
void Readwith(const std::string& text) {
  // Binary mode keeps the text byte for byte, so the line ends reach Readprefs exactly as given.
  std::ofstream("kdprefs.txt", std::ios::binary) << text;
  Controlio.version = "KORVANDELL 3.25";
  Readprefs();
}

TEST(Prefs, MissingFileKeepsTheDefaultsWithANotice) {
  Tempfolder folder;
  Console console;
  // Toscreen lets the missing-file notice reach the console; calcmode 3 beforehand shows the
  // defaults come back even with no file.
  Whatsopen = Toscreen;
  Controlio.version = "KORVANDELL 3.25";
  Controlio.calcmode = 3;
  Readprefs();
  EXPECT_EQ(console.out.str(), "* no prefs file \"kdprefs.txt\"\n");
  EXPECT_EQ(Controlio.calcmode, -1);
  EXPECT_TRUE(Controlio.makelog);
  EXPECT_TRUE(Controlio.newmessages);
  EXPECT_EQ(Controlio.version.view(), "KORVANDELL 3.25");
  EXPECT_EQ(Controlio.datafilename.view(), "kdd.txt");
}

TEST(Prefs, OtherProgramsLookForTheirOwnFileButTheNoticeNamesOurs) {
  Tempfolder folder;
  Console console;
  Whatsopen = Toscreen;
  // kdprefs.txt exists, yet with this version string it is not read: calcmode stays at -1 and the
  // notice still names kdprefs.txt.
  std::ofstream("kdprefs.txt") << "calcmode 2\n";
  Controlio.version = "VX 1.0";
  Readprefs();
  EXPECT_EQ(console.out.str(), "* no prefs file \"kdprefs.txt\"\n");
  EXPECT_EQ(Controlio.calcmode, -1);
}

TEST(Prefs, EmptyFileOrStarLineKeepsTheDefaults) {
  // A leading line that starts with '*' stops reading, so nothing on that line or below it is
  // applied.
  for (const char* text : {"", "*\ncalcmode 2\n", "**end makelog no\nmakelog no\n"}) {
    Tempfolder folder;
    Console console;
    Readwith(text);
    EXPECT_EQ(console.out.str(), "");
    EXPECT_TRUE(Controlio.makelog) << text;
    EXPECT_EQ(Controlio.calcmode, -1) << text;
    EXPECT_FALSE(Controlio.monitorheap);
  }
}

TEST(Prefs, Switches) {
  struct Case {
    const char* line;
    bool Controliorecord::*field;
    bool expected;
  };
  // A bare keyword, yes or any other word turns a switch on, while no and ask turn it off;
  // keywords are matched case-sensitively after blanks and tabs are trimmed, and '%' starts a
  // comment, so '%no' is not read as no. textdataset ends on whatever the file says, monitorheap
  // alone stays off, memorysniff turns on monitorheap too, and debugit turns on both.
  const Case cases[] = {
      {"makelog no", &Controliorecord::makelog, false},
      {"makelog ask", &Controliorecord::makelog, false},
      {"makelog maybe", &Controliorecord::makelog, true},
      {"makeps", &Controliorecord::makeps, true},
      {"makeps yes", &Controliorecord::makeps, true},
      {"makeo no", &Controliorecord::makeo, false},
      {"autoexit no", &Controliorecord::autoexit, false},
      {"dontwrap no", &Controliorecord::dontwrap, false},
      {"newmessages no", &Controliorecord::newmessages, false},
      {"strictsyntax no", &Controliorecord::strictsyntax, false},
      {"textdataset no", &Controliorecord::textdataset, true},  // always on after reading
      {"monitorheap", &Controliorecord::monitorheap, false},    // follows memorysniff
      {"memorysniff", &Controliorecord::monitorheap, true},
      {"memorysniff", &Controliorecord::memorysniff, true},
      {"debugit", &Controliorecord::memorysniff, true},
      {"debugit", &Controliorecord::monitorheap, true},
      {"Makelog no", &Controliorecord::makelog, true},  // keywords are case-sensitive
      {"  makelog\tno  ", &Controliorecord::makelog, false},
      {"makelog %no", &Controliorecord::makelog, true},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console;
    Readwith(std::string(c.line) + "\n");
    EXPECT_EQ(Controlio.*c.field, c.expected) << c.line;
  }
}

TEST(Prefs, SuffixesAndFileCreator) {
  struct Case {
    const char* text;
    const char* datasuffix;
    const char* pdatasuffix;
    const char* filecreator;
  };
  // The value follows the keyword or the word yes: 'yes 2' gives 2, while a bare keyword or 'yes'
  // alone clears it. For datasuffix, no and ask keep an earlier value; pdatasuffix no keeps x, but
  // pdatasuffix ask stores '?'. datasuffix keeps 14 characters, so abcdefghijklmnopq becomes
  // abcdefghijklmn; filecreator ABCD is taken while ABC leaves R*ch.
  const Case cases[] = {
      {"datasuffix 1\n", "1", "", "R*ch"},
      {"datasuffix yes 2\n", "2", "", "R*ch"},
      {"datasuffix yes\n", "", "", "R*ch"},
      {"datasuffix 1\ndatasuffix\n", "", "", "R*ch"},
      {"datasuffix 1\ndatasuffix no\n", "1", "", "R*ch"},
      {"datasuffix 1\ndatasuffix ask\n", "1", "", "R*ch"},
      {"datasuffix abcdefghijklmnopq\n", "abcdefghijklmn", "", "R*ch"},
      {"pdatasuffix ask\n", "", "?", "R*ch"},
      {"pdatasuffix x\npdatasuffix no\n", "", "x", "R*ch"},
      {"pdatasuffix yes 62\n", "", "62", "R*ch"},
      {"filecreator ABCD\n", "", "", "ABCD"},
      {"filecreator ABC\n", "", "", "R*ch"},
      {"% a comment line\ndatasuffix 3 % the suffix\n", "3", "", "R*ch"},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console;
    Readwith(c.text);
    EXPECT_EQ(Controlio.datasuffix.view(), c.datasuffix) << c.text;
    EXPECT_EQ(Controlio.pdatasuffix.view(), c.pdatasuffix) << c.text;
    EXPECT_EQ(Controlio.filecreator.view(), c.filecreator) << c.text;
  }
}

TEST(Prefs, ASuffixThatCannotNameAnInputFileIsReportedAndDropped) {
  struct Case {
    const char* text;
    const char* datasuffix;
    const char* pdatasuffix;
    const char* screen;
  };
  // Suffix r would make kddr.txt, the plotting-program output, unless the last makeo in the file
  // is no; so makeo no after it lets r through, and makeo yes after that brings the refusal back.
  // '/' is refused in either suffix, and '?' from ask passes without a report.
  const Case cases[] = {
      {"datasuffix r\n", "", "",
       "* datasuffix \"r\" not used: \"kddr.txt\" is the plotting-program output\n"},
      // The switches count as the whole file sets them.
      {"datasuffix r\nmakeo no\n", "r", "", ""},
      {"makeo no\ndatasuffix r\nmakeo yes\n", "", "",
       "* datasuffix \"r\" not used: \"kddr.txt\" is the plotting-program output\n"},
      {"datasuffix /../../\n", "", "", "* datasuffix \"/../../\" not used: a suffix cannot hold \"/\"\n"},
      {"datasuffix 1\npdatasuffix a/b\n", "1", "",
       "* pdatasuffix \"a/b\" not used: a suffix cannot hold \"/\"\n"},
      {"pdatasuffix ask\n", "", "?", ""},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console;
    // Toscreen makes the reports visible in console.out.
    Whatsopen = Toscreen;
    Readwith(c.text);
    EXPECT_EQ(Controlio.datasuffix.view(), c.datasuffix) << c.text;
    EXPECT_EQ(Controlio.pdatasuffix.view(), c.pdatasuffix) << c.text;
    EXPECT_EQ(console.out.str(), c.screen) << c.text;
  }
}

TEST(Prefs, ThePreferencesFileIsAnInputOfTheRun) {
  Tempfolder folder;
  Console console;
  Readwith("makelog no\n");
  // Readprefs adds the file it read to Runinputs, the list of files this run has read.
  ASSERT_EQ(Runinputs.size(), 1u);
  EXPECT_EQ(Runinputs[0], "kdprefs.txt");
}

TEST(Prefs, Numbers) {
  struct Case {
    const char* line;
    int32_t Controliorecord::*field;
    int32_t expected;
  };
  // setpagewidth takes whole numbers from 81 to 250, clamps 300 to 250 and falls back to 150 for
  // 80, a fraction or a word; setpagelength keeps 60, clamps 120 to 100 and gives 0 for 50;
  // calcmode keeps 3, 9 and -2 but falls back to -1 for 200 or no value.
  const Case cases[] = {
      {"setpagewidth 200", &Controliorecord::pagewidth, 200},
      {"setpagewidth 300", &Controliorecord::pagewidth, 250},  // no small-integer limit here
      {"setpagewidth 250", &Controliorecord::pagewidth, 250},
      {"setpagewidth 81", &Controliorecord::pagewidth, 81},
      {"setpagewidth 80", &Controliorecord::pagewidth, 150},
      {"setpagewidth 200.5", &Controliorecord::pagewidth, 150},
      {"setpagewidth wide", &Controliorecord::pagewidth, 150},
      {"setpagelength 60", &Controliorecord::pagelength, 60},
      {"setpagelength 120", &Controliorecord::pagelength, 100},
      {"setpagelength 127", &Controliorecord::pagelength, 0},
      {"setpagelength 50", &Controliorecord::pagelength, 0},
      {"calcmode 3", &Controliorecord::calcmode, 3},
      {"calcmode 9", &Controliorecord::calcmode, 9},
      {"calcmode -2", &Controliorecord::calcmode, -2},
      {"calcmode 200", &Controliorecord::calcmode, -1},
      {"calcmode", &Controliorecord::calcmode, -1},
      {"lsqdsmode 1", &Controliorecord::lsqdsmode, 1},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console;
    Readwith(std::string(c.line) + "\n");
    EXPECT_EQ(Controlio.*c.field, c.expected) << c.line;
  }
}

TEST(Prefs, FileavailableOpensAnExistingFile) {
  Tempfolder folder;
  std::ofstream("there.txt") << "line\n";
  platform::Textfile f;
  // On success Fileavailable leaves f open for reading at the first line; a missing name gives
  // false.
  EXPECT_TRUE(Fileavailable(f, "there.txt"));
  std::string line;
  EXPECT_TRUE(f.Readline(line));
  EXPECT_EQ(line, "line");
  // f is closed before it is used again for the missing name.
  f.Close();
  EXPECT_FALSE(Fileavailable(f, "missing.txt"));
}

}  // namespace
}  // namespace kd
