/*
 * Checks how a run sets up its input and output: the time stamp text, Initialiseio and Iocleanup
 * with the banner, log and closing reports, and the prompts that choose data and output files.
 * Promptdatafile builds a name from a base and a suffix, asks for the suffix when none is given,
 * refuses suffixes that would name an output file or hold '/', and offers a listing of candidate
 * files when the name is missing. Promptoutfile empties the chosen output file but stops the run
 * rather than write over a file the run has read. Console supplies the typed answers and collects
 * the screen; Whatsopen tells the code which channels are open.
 */
#include "io/runio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/prefs.h"
#include "io/runfiles.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Readfile;
using kdtest::Stopstatus;
using kdtest::Tempfolder;

TEST(Runio, Whenstring) {
  struct Case {
    platform::Datetime when;
    const char* text;
  };
  // Formatwhen writes the time as hh:mm:ss, then "on", the day padded to two places with a blank,
  // a three-letter month and the year: 23 characters in all.
  const Case cases[] = {
      {{2026, 12, 14, 17, 5, 9}, "17:05:09 on 14 Dec 2026"},
      {{2027, 1, 3, 0, 0, 0}, "00:00:00 on  3 Jan 2027"},
      {{1999, 5, 31, 23, 59, 59}, "23:59:59 on 31 May 1999"},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatwhen(c.when).view(), c.text);
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Every month number from 1 to 12 maps to its own abbreviation.
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(Formatwhen({2000, m, 10, 1, 2, 3}).view(), std::string("01:02:03 on 10 ") + months[m - 1] + " 2000");
}

TEST(Runio, InitialiseioWritesTheBannerAndStartsTheLog) {
  Tempfolder folder;
  Console console;
  // The older log is replaced, not added to: kdlog.txt ends with only this run's lines.
  std::ofstream("kdlog.txt") << "an older log\n";
  Initialiseio("KORVANDELL 3.25");
  // With no prefs file the banner, the notice and a blank line come first.
  EXPECT_EQ(console.out.str(), "KORVANDELL 3.25\n* no prefs file \"kdprefs.txt\"\n\n");
  // After Initialiseio, Bitv[30] holds 2 to the 30th.
  EXPECT_EQ(Bitv[30], int64_t{1} << 30);
  EXPECT_EQ(Controlio.version.view(), "KORVANDELL 3.25");
  // Whenstring, the start time, has the 23-character form above.
  EXPECT_EQ(Whenstring.length(), 23);
  // Only the screen and the log are open: a line for every channel reaches
  // those two and creates no other file.
  Putstr(0, "a line for every channel", 1, Toresults + Tops + Toplot);
  EXPECT_EQ(console.out.str(), "KORVANDELL 3.25\n* no prefs file \"kdprefs.txt\"\n\na line for every channel\n");
  Iocleanup();
  // Iocleanup closes every channel, leaving Whatsopen at 0.
  EXPECT_EQ(Whatsopen, 0);
  // The log opens with a font hint line and two blank lines, and Iocleanup ends it with a blank
  // line.
  EXPECT_EQ(Readfile("kdlog.txt"),
            "[display/print with fixed width font (eg Monaco)]\n\n\na line for every channel\n\n");
  for (const char* other : {"kdo.txt", "kdps.txt", "kddr.txt"}) EXPECT_FALSE(std::filesystem::exists(other)) << other;
}

TEST(Runio, WithoutTheLogNothingIsCreated) {
  Tempfolder folder;
  Console console;
  // makelog no keeps kdlog.txt from being made, and because the prefs file exists no notice is
  // printed.
  std::ofstream("kdprefs.txt") << "makelog no\n";
  Initialiseio("KORVANDELL 3.25");
  // The screen alone is open.
  Putstr(0, "a line for every channel", 1, Toresults + Tops + Toplot);
  Iocleanup();
  EXPECT_FALSE(std::filesystem::exists("kdlog.txt"));
  EXPECT_EQ(console.out.str(), "KORVANDELL 3.25\n\na line for every channel\n\n");
}

TEST(Runio, MemoryReportAtTheEnd) {
  Tempfolder folder;
  // The one typed line answers the 'exit ? ' prompt that memorysniff brings at the end.
  Console console("\n");
  std::ofstream("kdprefs.txt") << "memorysniff\nmakelog no\n";
  Initialiseio("KORVANDELL 3.25");
  Iocleanup();
  const std::string rule(56, '_');
  // memorysniff adds a report between two rules of 56 underscores, then waits at 'exit ? '.
  EXPECT_EQ(console.out.str(), "KORVANDELL 3.25\n\n\n\n" + rule + "\ngreatest stack = 0k\nsmallest max heap block = 0k\n" +
                                   rule + "\n\nexit ? \n");
}

TEST(Runio, PostScriptFileEndsWithAPageEnd) {
  Tempfolder folder;
  Console console;
  Psfile.Bind("kdps.txt");
  Psfile.Create();
  // Tops in Whatsopen tells Iocleanup that the PostScript file is open, so it ends that file with
  // showpage before closing it.
  Whatsopen = Toscreen + Tops;
  Iocleanup();
  const std::string text = Readfile("kdps.txt");
  EXPECT_EQ(text.substr(text.size() - 10), "\nshowpage\n");
}

TEST(Runio, PromptoutfileInsertsTheSuffixAndEmptiesTheFile) {
  Tempfolder folder;
  Console console;
  std::ofstream("kdo2.txt") << "old\n";
  platform::Textfile f;
  // The suffix goes before the dot, and the file is created afresh, so kdo2.txt loses its old
  // text.
  EXPECT_EQ(Promptoutfile("kdo.txt", "2", f).view(), "kdo2.txt");
  f.Close();
  EXPECT_EQ(Readfile("kdo2.txt"), "");
}

TEST(Runio, PromptdatafileAsksForTheSuffix) {
  struct Case {
    const char* answer;
    const char* file;
  };
  // An empty answer keeps kdd.txt; the first word of the trimmed answer is the suffix, so ' 1
  // more' gives kdd1.txt.
  const Case cases[] = {{"\n", "kdd.txt"}, {"1\n", "kdd1.txt"}, {" 1  more\n", "kdd1.txt"}};
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console(c.answer);
    Whatsopen = Toscreen;
    std::ofstream(c.file) << "first line\n";
    platform::Textfile f;
    EXPECT_EQ(Promptdatafile("kdd.txt", "", f).view(), c.file);
    EXPECT_EQ(console.out.str(), "data filename: suffix in 'kdd.txt' : ");
    std::string line;
    // The file comes back open for reading at its first line.
    EXPECT_TRUE(f.Readline(line));
    EXPECT_EQ(line, "first line");
  }
}

TEST(Runio, PromptdatafileUsesAGivenSuffixWithoutAsking) {
  Tempfolder folder;
  Console console;
  Whatsopen = Toscreen;
  std::ofstream("kdds62.txt") << "x\n";
  platform::Textfile f;
  // A given suffix skips the question, so the screen stays empty.
  EXPECT_EQ(Promptdatafile("kdds.txt", "62", f).view(), "kdds62.txt");
  EXPECT_EQ(console.out.str(), "");
}

TEST(Runio, MissingDatafileDeclined) {
  Tempfolder folder;
  Console console("no\n\n");
  Whatsopen = Toscreen;
  platform::Textfile f;
  // With the search declined there is no data file, so the run stops with a fatal status.
  EXPECT_EQ(Stopstatus([&] { Promptdatafile("kdd.txt", "7", f); }), Statusfatal);
  EXPECT_NE(console.out.str().find("file does not exist: would you like me to look for it ? "),
            std::string::npos);
  EXPECT_NE(console.out.str().find(" BOMBED in promptdatafile : datafile needed\n"), std::string::npos);
}

TEST(Runio, MissingDatafileWithNothingToList) {
  Tempfolder folder;
  // The search is accepted, but other.txt does not match, so the listing is empty and the run
  // stops.
  Console console("y\n\n");
  Whatsopen = Toscreen;
  std::ofstream("other.txt") << "x\n";
  platform::Textfile f;
  EXPECT_EQ(Stopstatus([&] { Promptdatafile("kdd.txt", "7", f); }), Statusfatal);
  EXPECT_NE(console.out.str().find(" BOMBED in lookforfile : no datafiles in this directory\n"),
            std::string::npos);
}

TEST(Runio, MissingDatafileFoundThroughTheListing) {
  Tempfolder folder;
  std::filesystem::create_directory("sub");
  std::ofstream("kddb.txt") << "b\n";
  std::ofstream("kdda.txt") << "a\n";
  std::ofstream("sub/kdd9.txt") << "9\n";
  std::ofstream("kdd.dat") << "no\n";
  // The name is typed back as the listing shows it.
  Console console("\n./kddb.txt\n");
  // Toscreenlog sends the prompts and answers to both the screen and the log.
  Whatsopen = Toscreenlog;
  Logfile.Bind("kdlog.txt");
  Logfile.Create();
  platform::Textfile f;
  // The name returned drops the ./ typed back from the listing.
  EXPECT_EQ(Promptdatafile("kdd.txt", "7", f).view(), "kddb.txt");
  // The listing covers names in this folder and its subfolders that begin with kdd and end in
  // .txt, sorted, each with ./ in front; kdd.dat is left out, and an empty first answer counts as
  // yes.
  EXPECT_EQ(console.out.str(),
            "file does not exist: would you like me to look for it ? ./kdda.txt\n./kddb.txt\n"
            "./sub/kdd9.txt\nname of file you want : ");
  std::string line;
  EXPECT_TRUE(f.Readline(line));
  EXPECT_EQ(line, "b");
  Logfile.Close();
  // The listing is on the screen only; the answers are in the log.
  EXPECT_EQ(Readfile("kdlog.txt"),
            "file does not exist: would you like me to look for it ? yes\n"
            "name of file you want : ./kddb.txt\n");
}

TEST(Runio, ANameFromASubfolderOpens) {
  Tempfolder folder;
  std::filesystem::create_directory("sub");
  std::ofstream("sub/kdd9.txt") << "9\n";
  Console console("\n./sub/kdd9.txt\n");
  Whatsopen = Toscreen;
  platform::Textfile f;
  // A path into a subfolder is accepted and returned without its ./.
  EXPECT_EQ(Promptdatafile("kdd.txt", "x", f).view(), "sub/kdd9.txt");
}

TEST(Runio, ATypedNameThatDoesNotOpenStops) {
  Tempfolder folder;
  std::ofstream("kdda.txt") << "a\n";
  // kddz.txt is typed but does not exist, so nothing opens and the run stops.
  Console console("\nkddz.txt\n\n");
  Whatsopen = Toscreen;
  platform::Textfile f;
  EXPECT_EQ(Stopstatus([&] { Promptdatafile("kdd.txt", "x", f); }), Statusfatal);
  EXPECT_NE(console.out.str().find(" BOMBED in promptdatafile : no file \"kddz.txt\" available\n"),
            std::string::npos);
}

TEST(Runio, SuffixesThatCannotNameAnInputFile) {
  struct Case {
    const char* name;
    const char* suffix;
    const char* prefs;
    const char* problem;
  };
  // Suffixproblem gives an empty text for a usable suffix, else the reason. A name is refused only
  // when it matches an output the current preferences make: kddr.txt unless makeo no, kdps.txt
  // only with makeps, kdlog.txt unless makelog no, and kdo.txt with the suffix put in. '/' is
  // refused anywhere in the suffix, while '..' alone passes.
  const Case cases[] = {
      {"kdd.txt", "1", "", ""},
      {"kdd.txt", "", "", ""},
      {"kdd.txt", "r", "", "\"kddr.txt\" is the plotting-program output"},
      {"kdd.txt", "r", "makeo no\n", ""},
      {"kd.txt", "ps", "", ""},
      {"kd.txt", "ps", "makeps\n", "\"kdps.txt\" is the PostScript output"},
      {"kd.txt", "log", "", "\"kdlog.txt\" is the log"},
      {"kd.txt", "log", "makelog no\n", ""},
      {"kdo.txt", "1", "", "\"kdo1.txt\" is the main output"},  // the main output named with the suffix
      {"kdd.txt", "/../../", "", "a suffix cannot hold \"/\""},
      {"kdds.txt", "/", "", "a suffix cannot hold \"/\""},
      {"kdd.txt", "..", "", ""},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console;
    // Readprefs runs before each case to set the switches that decide which outputs exist.
    kdtest::Writefile("kdprefs.txt", c.prefs);
    Controlio.version = "KORVANDELL 3.25";
    Readprefs();
    EXPECT_EQ(Suffixproblem(c.name, c.suffix).view(), c.problem) << c.name << " " << c.suffix << " " << c.prefs;
  }
}

TEST(Runio, AnOpenOutputFileOrAnotherNameOfOneIsTaken) {
  Tempfolder folder;
  Console console;
  Out.Bind("kdo7.txt");
  Out.Create();
  Whatsopen = Toscreen + Tomain;
  // While Out is open as kdo7.txt and Tomain is in Whatsopen, that name is taken even though no
  // preference names it.
  EXPECT_EQ(Suffixproblem("kd.txt", "o7").view(), "\"kdo7.txt\" is the main output");
  Out.Close();
  Whatsopen = Toscreen;
  // Once Out is closed and Tomain is dropped, the same name is free again.
  EXPECT_EQ(Suffixproblem("kd.txt", "o7").view(), "");
  // A link to the plotting-program file is that file.
  std::ofstream("kddr.txt") << "x\n";
  std::filesystem::create_symlink("kddr.txt", "kdd5.txt");
  // kdd5.txt links to kddr.txt, so it is treated as the plotting-program output too.
  EXPECT_EQ(Suffixproblem("kdd.txt", "5").view(), "\"kdd5.txt\" is the plotting-program output");
}

TEST(Runio, ARefusedSuffixIsAskedAgain) {
  struct Case {
    const char* given;
    const char* answers;
    const char* screen;
  };
  // Each refused suffix prints its reason and ' - try again: ' and is asked for again, until 1
  // gives kdd1.txt.
  const Case cases[] = {
      {"", "r\n/../../\n1\n",
       "data filename: suffix in 'kdd.txt' : "
       "\"kddr.txt\" is the plotting-program output - try again: data filename: suffix in 'kdd.txt' : "
       "a suffix cannot hold \"/\" - try again: data filename: suffix in 'kdd.txt' : "},
      // A given suffix that cannot be used is asked for, the message first.
      {"r", "1\n",
       "\"kddr.txt\" is the plotting-program output - try again: data filename: suffix in 'kdd.txt' : "},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console(c.answers);
    Whatsopen = Toscreen;
    std::ofstream("kddr.txt") << "r\n";
    std::ofstream("kdd1.txt") << "1\n";
    platform::Textfile f;
    EXPECT_EQ(Promptdatafile("kdd.txt", c.given, f).view(), "kdd1.txt");
    EXPECT_EQ(console.out.str(), c.screen);
    // Only the file finally opened goes into Runinputs; refused names do not.
    ASSERT_EQ(Runinputs.size(), 1u);
    EXPECT_EQ(Runinputs[0], "kdd1.txt");
  }
}

TEST(Runio, ANameFromTheListingThatIsAnOutputFileStops) {
  Tempfolder folder;
  std::ofstream("kddr.txt") << "a datafile\n";
  // kddr.txt exists and is typed from the listing, yet it would be this run's plotting output, so
  // the run stops before reading it.
  Console console("\nkddr.txt\n\n");
  Whatsopen = Toscreen;
  platform::Textfile f;
  EXPECT_EQ(Stopstatus([&] { Promptdatafile("kdd.txt", "x", f); }), Statusfatal);
  EXPECT_NE(console.out.str().find(
                kdtest::Bombed("promptdatafile", "\"kddr.txt\" is the plotting-program output of this run")),
            std::string::npos)
      << console.out.str();
  // Nothing was opened, so Runinputs stays empty.
  EXPECT_TRUE(Runinputs.empty());
}

TEST(Runio, NoOutputFileIsAFileTheRunHasRead) {
  Tempfolder folder;
  Console console("\n");
  Whatsopen = Toscreen;
  std::ofstream("kddr.txt") << "a datafile\n";
  std::filesystem::create_symlink("kddr.txt", "kdo5.txt");
  // Noteinput records kddr.txt as read, and kdo5.txt links to it, so the plain name and the
  // suffixed one are both refused.
  Noteinput("kddr.txt");
  platform::Textfile f;
  for (const char* suffix : {"", "5"}) {
    const char* name = *suffix ? "kdo.txt" : "kddr.txt";
    const std::string full = *suffix ? "kdo5.txt" : "kddr.txt";
    console.Clearscreen();
    console.Type("\n");
    EXPECT_EQ(Stopstatus([&] { Promptoutfile(name, suffix, f); }), Statusfatal);
    EXPECT_NE(console.out.str().find(kdtest::Bombed(
                  "promptoutfile", "output file \"" + full + "\" not made: it is an input file of this run")),
              std::string::npos)
        << console.out.str();
    // The input keeps its text, because the refusal comes before the output would be emptied.
    EXPECT_EQ(Readfile("kddr.txt"), "a datafile\n");
    // Reset after the stop so the second round starts from the same open channels.
    Whatsopen = Toscreen;
  }
}

TEST(Runio, NoOutputFileAboveTheWorkingFolder) {
  Tempfolder folder;
  // From run/, kdo/../../.txt would leave the working folder and land one level up as .txt; the
  // kdo folder exists so that the path could resolve.
  std::filesystem::create_directories("run/kdo");
  std::filesystem::current_path("run");
  Console console("\n");
  Whatsopen = Toscreen;
  platform::Textfile f;
  EXPECT_EQ(Stopstatus([&] { Promptoutfile("kdo.txt", "/../../", f); }), Statusfatal);
  EXPECT_NE(console.out.str().find(kdtest::Bombed(
                "promptoutfile", "output file \"kdo/../../.txt\" not made: a suffix cannot hold \"/\"")),
            std::string::npos)
      << console.out.str();
  // The working folder belongs to the whole process, so it is set back before checking and before
  // the Tempfolder ends.
  std::filesystem::current_path(folder.dir);
  // No file was made in the folder above run.
  EXPECT_FALSE(std::filesystem::exists(".txt"));
}

}  // namespace
}  // namespace kd
