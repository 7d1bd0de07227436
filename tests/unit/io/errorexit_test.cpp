/*
 * Tests the fatal-error path and heap accounting. Errorexit writes a BOMBED report to the screen,
 * main output and log where their channels are open, and kind 1 adds an internal-error notice.
 * With the screen open it first pauses for one line of input. The files get the report only after
 * that pause, then all are closed and the run stops with a fatal status. An array index out of
 * range takes the internal-error path. Heapinc and Heapdec keep a signed byte total in
 * Memoryinfo.heaptotal and print it in kilobytes when Controlio.monitorheap is set.
 */
#include "io/errorexit.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Readfile;
using kdtest::Stopstatus;
using kdtest::Tempfolder;

// Whatsopen bits for each channel: 1 screen, 4 main output, 8 log, 16 PostScript, 32
// plotting-program file.
constexpr int64_t Screen = 1, Main = 4, Log = 8, Ps = 16, Plot = 32;

const std::string Bombed = "\n\n BOMBED in readthermo : unknown code\n\n";
const std::string Pause = "\nhit return to exit program\n";
// The internal-error notice line, compared byte for byte.
const std::string Notice = "\xA5\xA5\xA5\xA5\xCA" "This shouldn't have happened... \xA5\xA5\xA5\xA5";

// Creates the main output, log, PostScript and plotting-program files in the
// working folder and marks the given channels open.
void Openfiles(int64_t channels) {
  Out.Bind("kdo.txt");
  Logfile.Bind("kdlog.txt");
  Psfile.Bind("kdps.txt");
  Ofile.Bind("kddr.txt");
  // Each file starts with the 7-character line "header\n", so a file left untouched can be told
  // apart from one that got the report.
  for (platform::Textfile* f : {&Out, &Logfile, &Psfile, &Ofile}) {
    f->Create();
    f->Write("header\n");
  }
  Whatsopen = channels;
}

// A trailing newline does not add an empty last element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

TEST(Errorexit, PlainKindOnEveryChannel) {
  for (int32_t kind : {0, 2, -1}) {  // any kind but 1 is the plain form
    Tempfolder folder;
    Console console("\nnext answer\n");
    Openfiles(Screen | Main | Log | Ps | Plot);
    EXPECT_EQ(Stopstatus([&] { Errorexit("readthermo", "unknown code", kind); }), Statusfatal);
    EXPECT_EQ(console.out.str(), Bombed + Pause) << kind;
    EXPECT_EQ(Readfile("kdo.txt"), "header\n" + Bombed) << kind;
    EXPECT_EQ(Readfile("kdlog.txt"), "header\n" + Bombed) << kind;
    // Nothing for the PostScript and plotting-program files, not even a page end.
    EXPECT_EQ(Readfile("kdps.txt"), "header\n");
    EXPECT_EQ(Readfile("kddr.txt"), "header\n");
    for (platform::Textfile* f : {&Out, &Logfile, &Psfile, &Ofile}) EXPECT_FALSE(f->Isopen());
    // Errorexit closes the files but leaves Whatsopen as it was.
    EXPECT_EQ(Whatsopen, Screen | Main | Log | Ps | Plot);
    // The pause read exactly one line.
    std::string rest;
    std::getline(console.in, rest);
    EXPECT_EQ(rest, "next answer");
  }
}

TEST(Errorexit, InternalErrorNotice) {
  Tempfolder folder;
  Console console("\n");
  Openfiles(Screen | Main | Log);
  EXPECT_EQ(Stopstatus([] { Errorexit("readthermo", "unknown code", 1); }), Statusfatal);
  // Two empty lines, the report, an empty line, the notice framed by empty
  // lines, then (screen only) an empty line and the pause line.
  const std::vector<std::string> head = {"", "", " BOMBED in readthermo : unknown code", "", "", Notice};
  const std::vector<std::string> tail = {"with full details, relevant files etc etc", ""};
  auto check = [&](const std::string& text, bool screen) {
    std::vector<std::string> lines = Lines(text);
    std::vector<std::string> expect = head;
    ASSERT_GE(lines.size(), head.size() + 1);
    // The line after the notice is only required to be non-empty.
    const std::string contact = lines[head.size()];
    EXPECT_FALSE(contact.empty());
    expect.push_back(contact);
    expect.insert(expect.end(), tail.begin(), tail.end());
    if (screen) {
      expect.push_back("");
      expect.push_back("hit return to exit program");
    }
    EXPECT_EQ(lines, expect);
  };
  check(console.out.str(), true);
  // substr(7) drops the "header\n" line written by Openfiles.
  const std::string body = Readfile("kdo.txt").substr(7);
  check(body, false);
  check(Readfile("kdlog.txt").substr(7), false);
  // The main output gets exactly the screen's lines before the pause.
  EXPECT_EQ(console.out.str(), body + Pause);
}

// An input whose first read stops the test at the pause.
struct Stopatpause : std::streambuf {
  std::function<void()> atpause;
  struct Paused {};
  // The first read calls underflow, which records the state and throws out of Errorexit in the
  // middle of its pause.
  int_type underflow() override {
    atpause();
    throw Paused{};
  }
};

TEST(Errorexit, FilesReceiveTheReportOnlyAfterThePause) {
  Tempfolder folder;
  Console console;
  Stopatpause buffer;
  std::istream in(&buffer);
  // With badbit in exceptions, the istream passes the exception from underflow on instead of only
  // setting badbit.
  in.exceptions(std::ios::badbit);
  console.Readfrom(in);
  Openfiles(Screen | Main | Log);
  std::string screenatpause;
  buffer.atpause = [&] { screenatpause = console.out.str(); };
  EXPECT_THROW(Errorexit("readthermo", "unknown code", 0), Stopatpause::Paused);
  EXPECT_EQ(screenatpause, Bombed + Pause);
  EXPECT_TRUE(Out.Isopen());
  Resetioglobal();  // closes the files as they stand
  EXPECT_EQ(Readfile("kdo.txt"), "header\n");
  EXPECT_EQ(Readfile("kdlog.txt"), "header\n");
}

TEST(Errorexit, EndOfInputAtThePauseCountsAsReturn) {
  Tempfolder folder;
  // Input that has already ended at the pause still lets Errorexit finish.
  Console console("");
  Openfiles(Screen | Main | Log);
  EXPECT_EQ(Stopstatus([] { Errorexit("readthermo", "unknown code", 0); }), Statusfatal);
  EXPECT_EQ(console.out.str(), Bombed + Pause);
  EXPECT_EQ(Readfile("kdo.txt"), "header\n" + Bombed);
  EXPECT_EQ(Readfile("kdlog.txt"), "header\n" + Bombed);
}

TEST(Errorexit, OnlyOpenChannelsReceiveTheReport) {
  struct Case {
    int64_t channels;
    bool screen, main, log;
  } cases[] = {
      {Screen | Log, true, false, true},     // before the main output exists
      {Screen | Main, true, true, false},    // log switched off
      {Main | Log, false, true, true},       // no screen: no pause either
      {0, false, false, false},
  };
  for (const Case& c : cases) {
    Tempfolder folder;
    Console console("typed\n");
    Openfiles(c.channels);
    EXPECT_EQ(Stopstatus([] { Errorexit("readthermo", "unknown code", 0); }), Statusfatal);
    EXPECT_EQ(console.out.str(), c.screen ? Bombed + Pause : "") << c.channels;
    Resetioglobal();
    EXPECT_EQ(Readfile("kdo.txt"), c.main ? "header\n" + Bombed : "header\n") << c.channels;
    EXPECT_EQ(Readfile("kdlog.txt"), c.log ? "header\n" + Bombed : "header\n") << c.channels;
    std::string rest;
    std::getline(console.in, rest);
    // With the screen open, the pause consumes "typed", so getline finds nothing. Without the
    // screen there is no pause and the line stays unread.
    EXPECT_EQ(rest, c.screen ? "" : "typed") << c.channels;
  }
}

TEST(Errorexit, ClosesTheDatafileOnlyWhenMarkedOpen) {
  for (bool open : {true, false}) {
    Tempfolder folder;
    Console console("\n");
    { std::ofstream("kdd.txt") << "phases\n"; }
    Data.Bind("kdd.txt");
    ASSERT_TRUE(Data.Openread());
    Dataopen = open;
    Whatsopen = Screen;
    EXPECT_EQ(Stopstatus([] { Errorexit("setup", "bad", 0); }), Statusfatal);
    // Data is closed only when Dataopen says it is open, and Errorexit leaves the flag as it was.
    EXPECT_EQ(Data.Isopen(), !open);
    EXPECT_EQ(Dataopen, open);
  }
}

TEST(Errorexit, EmptyWhereAndWhat) {
  Console console("\n");
  Whatsopen = Screen;
  EXPECT_EQ(Stopstatus([] { Errorexit("", "", 0); }), Statusfatal);
  // Empty names still give the full report shape.
  EXPECT_EQ(console.out.str(), "\n\n BOMBED in  : \n\n" + Pause);
}

TEST(Errorexit, ArrayIndexOutOfRangeIsAnInternalError) {
  Console console("\n");
  Whatsopen = Screen;
  Arr<int, 1, 4> a;
  // Writing index 5 of a 1..4 array is reported under "bounds" with the internal-error notice.
  EXPECT_EQ(Stopstatus([&] { a[5] = 1; }), Statusfatal);
  EXPECT_NE(console.out.str().find(" BOMBED in bounds : index 5 outside 1..4\n"), std::string::npos);
  EXPECT_NE(console.out.str().find(Notice), std::string::npos);
}

TEST(Heapaccounting, MonitoredTotalsInKilobytes) {
  struct Case {
    int64_t bytes;  // positive: Heapinc, negative: Heapdec of its magnitude
    const char* shown;
  } cases[] = {{512, "1"}, {511, "0"}, {1536, "2"}, {-512, "-1"}, {3200, "3"}, {-1535, "-1"}};
  // Kilobytes are rounded to nearest with halves away from zero: 512 gives 1, 1536 gives 2, -512
  // gives -1, 511 gives 0 and -1535 gives -1.
  for (const Case& c : cases) {
    Console console;
    Controlio.monitorheap = true;
    if (c.bytes >= 0) {
      Heapinc("c", c.bytes);
      EXPECT_EQ(console.out.str(), "successfully allocated space for c\nwith c, heap size now " +
                                       std::string(c.shown) + "k\n");
    } else {
      Heapdec("gmin", -c.bytes);
      EXPECT_EQ(console.out.str(), "successfully disposed of space for gmin\nwithout gmin, heap size now " +
                                       std::string(c.shown) + "k\n");
    }
    EXPECT_EQ(Memoryinfo.heaptotal, c.bytes);
  }
}

TEST(Heapaccounting, RunningTotalWithoutMonitoring) {
  Console console;
  Heapinc("c", 3200);
  Heapinc("cov", 80000);
  Heapdec("c", 3200);
  EXPECT_EQ(Memoryinfo.heaptotal, 80000);
  // Freeing more than was allocated is accepted, and the total goes negative.
  Heapdec("never", 100000);
  Memorysniffer("calc svd");  // the memory hook leaves both alone
  EXPECT_EQ(Memoryinfo.heaptotal, -20000);
  EXPECT_EQ(console.out.str(), "");
  Controlio.monitorheap = true;
  // Adding 20000 to -20000 shows "0k", so printing starts as soon as monitoring is on, from the
  // running total.
  Heapinc("r", 20000);
  EXPECT_EQ(console.out.str(), "successfully allocated space for r\nwith r, heap size now 0k\n");
}

}  // namespace
}  // namespace kd
