/*
 * Tests line reading and the prompts built on it. String2strings splits a line into a 1-based
 * Namelist of at most 50 words, each cut to 14 characters. Rstrings and Readstrings read a console
 * or file line and split it. The prompt functions show a question, read an answer and echo the
 * question and answer to the log, asking again on bad input. An answer that is a kill word runs
 * the kill sequence, which closes every file and stops with status 0. A failed read stops the run
 * with a fatal status, and input that ends at a yes/no question is a run-time error. The fixture
 * types input into kdtest::Console's stream and keeps the log open in a temporary folder.
 */
#include "io/console.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/platform.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Readfile;
using kdtest::Stopstatus;

// The console on string streams, the log open, in a folder of its own.
class Console : public ::testing::Test, public kdtest::Console {
 protected:
  // The log is bound, created and marked open so every prompt echoes into it.
  void SetUp() override {
    Whatsopen = Toscreen;
    Logfile.Bind("kdlog.txt");
    Logfile.Create();
    Whatsopen |= Tolog;
  }
  void TearDown() override {
    Resetioglobal();
    Resetchannels();
  }

  // Closes the log so the echoes can be read back from the file.
  std::string Log() {
    Logfile.Close();
    return Readfile("kdlog.txt");
  }

  kdtest::Tempfolder folder;
};

// Brackets words 1..n so word borders and empty words show in comparisons.
std::string Joined(const Namelist& words, int32_t n) {
  std::string s;
  for (int32_t k = 1; k <= n; ++k) s += "[" + words[k].str() + "]";
  return s;
}

TEST(String2strings, Splitting) {
  struct Case {
    std::string line;
    int32_t n;
    std::string words;
  } cases[] = {
      {"", 0, ""},
      {"   \t ", 0, ""},
      {"a b", 2, "[a][b]"},
      {"  a\tb\xCA" "c  ", 3, "[a][b][c]"},
      {"a  \t\xCA  b", 2, "[a][b]"},
      {"abcdefghijklmnopqrst x", 2, "[abcdefghijklmn][x]"},
      {"12.5 -3 kill", 3, "[12.5][-3][kill]"},
  };
  for (const Case& c : cases) {
    Namelist words;
    // Fills every slot with stale words so the test can check that slots past n come back empty.
    for (long k = 1; k <= 50; ++k) words[k] = "stale";
    int32_t n = -1;
    // Tabs and the 0xCA byte separate words just as blanks do. A word longer than 14 characters
    // keeps its first 14.
    String2strings(Str255(c.line), static_cast<int32_t>(c.line.size()), words, n);
    EXPECT_EQ(n, c.n) << c.line;
    EXPECT_EQ(Joined(words, n), c.words) << c.line;
    for (long k = n + 1; k <= 50; ++k) EXPECT_TRUE(words[k].empty()) << c.line << " " << k;
  }
}

TEST(String2strings, LengthAndCapacity) {
  Namelist words;
  int32_t n = 0;
  String2strings("abc def", 5, words, n);  // only the first 5 characters
  EXPECT_EQ(Joined(words, n), "[abc][d]");

  std::string twenty, sixty;
  for (int k = 1; k <= 20; ++k) twenty += "w" + std::to_string(k) + " ";
  // Twenty words fill slots 1..20 exactly and slot 21 is emptied.
  String2strings(Str255(twenty), static_cast<int32_t>(twenty.size()), words, n);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(words[20].str(), "w20");
  EXPECT_TRUE(words[21].empty());

  for (int k = 1; k <= 60; ++k) sixty += std::to_string(k % 10) + " ";
  String2strings(Str255(sixty), static_cast<int32_t>(sixty.size()), words, n);
  EXPECT_EQ(n, 50);  // the words past 50 are dropped
  // Word 50 is the 50th "k % 10", which is "0".
  EXPECT_EQ(words[50].str(), "0");
}

TEST_F(Console, RstringsAppliesBackspaces) {
  struct Case {
    std::string line;
    std::string words;
  } cases[] = {
      {"ab\bc", "[ac]"},
      {"\bx", "[x]"},
      {"\b\b", ""},
      {"a \bb", "[ab]"},
      {"abc\b\b\bxy z", "[xy][z]"},
  };
  // A backspace removes the character before it, even a blank, so "a \bb" joins into one word. A
  // backspace with nothing before it is ignored.
  for (const Case& c : cases) {
    Type(c.line + "\n");
    Namelist words;
    int32_t n = 0;
    Rstrings(words, n);
    EXPECT_EQ(Joined(words, n), c.words);
  }
}

TEST_F(Console, ReadstringsDropsComments) {
  {
    std::ofstream f("data.txt", std::ios::binary);
    f << "a b %comment c\r\n5% x\n%all\nlast";
  }
  platform::Textfile f;
  f.Bind("data.txt");
  ASSERT_TRUE(f.Openread());
  Namelist words;
  int32_t n = 0;
  // With true, a word starting with % drops the rest of its line, while "5%" is an ordinary word.
  // The "\r\n" ending is read like "\n", and a last line without a newline still counts.
  Readstrings(f, words, n, true);
  EXPECT_EQ(Joined(words, n), "[a][b]");
  EXPECT_TRUE(words[3].empty());
  Readstrings(f, words, n, true);
  EXPECT_EQ(Joined(words, n), "[5%][x]");
  // With false, % has no special meaning.
  Readstrings(f, words, n, false);
  EXPECT_EQ(Joined(words, n), "[%all]");
  Readstrings(f, words, n, true);
  EXPECT_EQ(Joined(words, n), "[last]");
  // Past the end of the file the read fails and the run stops.
  EXPECT_EQ(Stopstatus([&] { Readstrings(f, words, n, true); }), Statusfatal);
  EXPECT_NE(Screen().find(" BOMBED in read : problems reading\n"), std::string::npos);
}

TEST_F(Console, ConsoleReadFailureStops) {
  // With no input at all, the first read fails. The screen shows the prompt, the report and the
  // pause line.
  Type("");
  Namelist words;
  int32_t n = 0;
  EXPECT_EQ(Stopstatus([&] { Promptstrings("name", words, n); }), Statusfatal);
  EXPECT_EQ(Screen(),
            "name : \n\n BOMBED in read : problems reading\n\n\nhit return to exit program\n");
}

TEST_F(Console, PromptstringsEchoes) {
  Type("\n  one  \nan answer\tof\xCA" "four words\n");
  Namelist words;
  int32_t n = 0;
  // A blank answer gives n 0 and the log notes "(nothing input)".
  Promptstrings("datafile suffix", words, n);
  EXPECT_EQ(n, 0);
  Promptstrings("which", words, n);
  EXPECT_EQ(n, 1);
  Promptstrings("phases", words, n);
  EXPECT_EQ(n, 5);
  // The screen shows only the prompts because typed answers are not echoed there.
  EXPECT_EQ(Screen(), "datafile suffix : which : phases : ");
  // A one-word answer is logged alone; several words are logged with a blank before, between and
  // after them.
  EXPECT_EQ(Log(),
            "datafile suffix : (nothing input)\n"
            "which : one\n"
            "phases :  an answer of four words \n");
}

TEST_F(Console, PromptstringKeepsFirstWord) {
  Type("gt  opx\n\n");
  Str14 answer = "old";
  // Promptstring keeps only the first word of the answer.
  Promptstring("phase", answer);
  EXPECT_EQ(answer.str(), "gt");
  // An empty line empties the answer instead of keeping its old value.
  Promptstring("phase", answer);
  EXPECT_EQ(answer.str(), "");
  Type("abcdefgh\n");
  Str<5> shorter;
  // The word is cut to the capacity of the target, five characters here.
  Promptstring("suffix", shorter);
  EXPECT_EQ(shorter.str(), "abcde");
}

TEST_F(Console, KillWordsByQuestion) {
  struct Case {
    const char* answer;
    std::function<void()> ask;
    bool killed;
  } cases[] = {
      {"kill", [] { Namelist w; int32_t n; Promptstrings("q", w, n); }, true},
      {"  stop ", [] { Namelist w; int32_t n; Promptstrings("q", w, n); }, true},
      {"kill x", [] { Namelist w; int32_t n; Promptstrings("q", w, n); }, false},
      {"Kill", [] { Namelist w; int32_t n; Promptstrings("q", w, n); }, false},
      {"shit", [] { Str14 s; Promptstring("q", s); }, true},
      {"stop it", [] { Str14 s; Promptstring("q", s); }, false},
      {"kill x\n1", [] { double x; Promptreal("q", x); }, true},
      {"1 kill", [] { double x; Promptreal("q", x); }, false},
      {"stop 2\n1", [] { int32_t i; Promptinteger("q", i); }, true},
      {"1 2 kill", [] { Arr<float, 1, 50> v; int32_t n = 2; Promptreals("q", v, n); }, true},
      {"1\n2 stop", [] { Arr<float, 1, 50> v; int32_t n = 2; Promptreals("q", v, n); }, true},
      {"x\nkill 3", [] { Arr<float, 1, 50> v; int32_t n = 1; Promptreals("q", v, n); }, true},
      {" kill ", [] { Query("q"); }, true},
      {"kill x", [] { Query("q"); }, false},
      {"STOP", [] { Query("q"); }, false},
      {"\tshit", [] { Yesnoask c = Ask; Promptcontrol("q", c); }, true},
      {"kill", [] { Yesnoask c = No; Promptcontrol("q", c); }, false},
  };
  // Status 0 marks the kill sequence and -1 a normal return. Promptreal and Promptinteger stop
  // when the kill word comes first, and Promptreals stops on a kill word after the numbers it
  // needs. The other prompts need the whole answer to be one kill word, so "kill x" passes, and
  // Promptcontrol with No never reads an answer.
  for (const Case& c : cases) {
    Logfile.Create();  // the kill sequence closes it
    // The extra empty line answers the pause at the end of the kill sequence.
    Type(std::string(c.answer) + "\n\n");
    EXPECT_EQ(Stopstatus(c.ask), c.killed ? 0 : -1) << "[" << c.answer << "]";
  }
}

TEST_F(Console, PromptrealAsksAgain) {
  Type("abc\n\n2.5e1 junk\n");
  double x = 0;
  // "abc" is refused and the blank answer to the replacement prompt gets a bare "  : " prompt.
  // Then the first word of "2.5e1 junk" gives 25.
  Promptreal("temperature", x);
  EXPECT_EQ(x, 25.0);
  EXPECT_EQ(Screen(), "temperature : abc not a single: replace with :   : ");
  EXPECT_EQ(Log(),
            "temperature : abc\n"
            "abc not a single: replace with : (nothing input)\n"
            "  :  2.5e1 junk \n");
}

TEST_F(Console, PromptintegerHasNoShortintLimit) {
  Type("2.5\n1e10\n300\n");
  int32_t i = 0;
  // 2.5 is refused as not an integer and 1e10 as too large; 300 is then accepted.
  Promptinteger("control code", i);
  EXPECT_EQ(i, 300);
  EXPECT_EQ(Screen(),
            "control code : 2.5 not an integer: replace with : "
            "1e10 too large: replace with : ");
}

TEST_F(Console, PromptrealsCollects) {
  Arr<float, 1, 50> values;
  int32_t n = 3;
  Type("1 2\n3 4\n");
  // n 3 asks for three values across lines, so "4" is not taken. The second line gets a bare
  // continuation prompt.
  Promptreals("bulk", values, n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(values[1], 1.0f);
  EXPECT_EQ(values[3], 3.0f);
  EXPECT_EQ(Screen(), "bulk :   : ");

  n = 0;
  Type("0.1 2 3 4\n");
  // With n 0, every number on the line is taken and n becomes their count.
  Promptreals("bulk", values, n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(values[1], 0.1f);
  EXPECT_EQ(values[4], 4.0f);

  n = 0;
  Type("\n");
  Promptreals("bulk", values, n);
  EXPECT_EQ(n, 0);

  Clearscreen();
  n = 3;
  Type("1 x 3\n\ny\n2\n");
  // A bad word asks for a replacement of that one value only. A blank answer to that request is
  // asked again with a bare prompt.
  Promptreals("bulk", values, n);
  EXPECT_EQ(values[2], 2.0f);
  EXPECT_EQ(values[3], 3.0f);
  EXPECT_EQ(Screen(),
            "bulk : x not a single: replace with :   : y not a single: replace with : ");
}

TEST_F(Console, QuerySpellings) {
  struct Case {
    const char* answer;
    bool yes;
  } cases[] = {
      {"", true},   {"y", true},     {"Y", true},    {"yes", true},  {"1", true},
      {" y\t", true}, {"Yes", false}, {"ok", false},  {"no", false},  {"n", false},
      {"yes please", false}, {"kill x", false},
  };
  // Query treats "Y" as yes but "Yes" as no. It accepts only the exact words listed as true, with
  // surrounding blanks ignored.
  for (const Case& c : cases) {
    Type(std::string(c.answer) + "\n");
    EXPECT_EQ(Query("more"), c.yes) << "[" << c.answer << "]";
  }
}

TEST_F(Console, QueryHelpOnce) {
  // A "?" gets the help text and the question again, once. The second "?" after help counts as no,
  // and the log records yes or no.
  Type("?\ny\n?\n?\n");
  EXPECT_TRUE(Query("all done"));
  EXPECT_FALSE(Query("all done"));
  const std::string once = "all done ? \nyou are on your own...\n\nall done ? ";
  EXPECT_EQ(Screen(), once + once);
  EXPECT_EQ(Log(), once + "yes\n" + once + "no\n");
}

TEST_F(Console, PromptcontrolSpellings) {
  struct Case {
    Yesnoask code;
    const char* answer;
    Yesnoask result;
  } cases[] = {
      {Ask, "", Yes},  {Ask, "ok", Yes},  {Ask, "yes", Yes}, {Ask, "y", Yes},  {Ask, "1", Yes},
      {Ask, "Y", No},  {Ask, "?", No},    {Ask, "no", No},   {Yes, "n", Yes},  {No, "y", No},
      {5, "y", 5},
  };
  // Promptcontrol asks only when the code is Ask and then sets it to Yes or No. Any other code,
  // even 5, is kept without asking. Unlike Query, it takes "ok" as yes and "Y" as no.
  for (const Case& c : cases) {
    Type(std::string(c.answer) + "\n");
    Yesnoask code = c.code;
    Promptcontrol("make ps", code);
    EXPECT_EQ(code, c.result) << c.code << " [" << c.answer << "]";
  }
  // Only the eight asked questions were shown, each with its echo in the log.
  std::string asked;
  for (int k = 0; k < 8; ++k) asked += "make ps ? ";
  EXPECT_EQ(Screen(), asked);
  EXPECT_EQ(Log(),
            "make ps ? yes\nmake ps ? yes\nmake ps ? yes\nmake ps ? yes\nmake ps ? yes\n"
            "make ps ? no\nmake ps ? no\nmake ps ? no\n");
}

// The report names the console line that was to hold the answer.
TEST_F(Console, YesnoReadFailureIsRuntimeError) {
  std::ostringstream err;
  // Sends the console's error stream to err so the run-time report can be compared.
  platform::Setconsole(&in, &out, &err);
  const std::string report = " the input ends where a yes or no answer is expected\n";
  Type("yes\n?\n");
  EXPECT_TRUE(Query("more"));
  EXPECT_EQ(Stopstatus([] { Query("more"); }), Statusruntime);  // help given, then the input ends
  EXPECT_EQ(err.str(), "run-time error: standard input, line 3:" + report);
  err.str("");
  Type("");
  EXPECT_EQ(Stopstatus([] { Yesnoask c = Ask; Promptcontrol("more", c); }), Statusruntime);
  EXPECT_EQ(err.str(), "run-time error: standard input, line 3:" + report);
}

TEST(Readcontrol, WordAfterKeyword) {
  struct Case {
    std::initializer_list<const char*> line;
    Yesnoask code;
    int32_t nlead;
  } cases[] = {
      {{"makeps"}, Yes, 1},          {{"makeps", "yes"}, Yes, 2},
      {{"makeps", "no"}, No, 2},     {{"makeps", "ask"}, Ask, 2},
      {{"datasuffix", "mp"}, Yes, 1}, {{"makeps", "No"}, Yes, 1},
      {{"pt", "ask", "5"}, Ask, 2},
  };
  // Word 2 sets the code and makes nlead 2 only when it is exactly "yes", "no" or "ask". Otherwise
  // the code is Yes and nlead 1, whatever the keyword.
  for (const Case& c : cases) {
    Namelist words;
    int32_t n = 0;
    for (const char* w : c.line) words[++n] = w;
    Yesnoask code = -1;
    int32_t nlead = -1;
    Readcontrol(words, n, code, nlead);
    EXPECT_EQ(code, c.code) << *c.line.begin();
    EXPECT_EQ(nlead, c.nlead) << *c.line.begin();
  }
}

TEST(Killstring, Table) {
  struct Case {
    const char* s;
    bool kill;
  } cases[] = {
      {"kill", true},   {"stop", true},   {"shit", true},  {" kill\t", true}, {"\xCAstop", true},
      {"Kill", false},  {"KILL", false},  {"kil", false},  {"", false},       {"kill x", false},
      {"killer", false},
  };
  // Only the whole string, stripped of blanks, tabs and 0xCA, is compared, and the comparison is
  // case-sensitive.
  for (const Case& c : cases) EXPECT_EQ(Killstring(c.s), c.kill) << "[" << c.s << "]";
}

TEST_F(Console, KillSequenceClosesEveryFile) {
  Out.Bind("kdo.txt");
  Out.Create();
  Psfile.Bind("kdps.txt");
  Psfile.Create();
  Ofile.Bind("kddr.txt");
  Ofile.Create();
  Whatsopen |= Tomain | Tops | Toplot;
  // Puts text in the main output and log before the kill so their closing line can be seen to
  // follow it.
  Putstr(0, "header", 1, Toresults);
  Type("kill\n\nnot read\n");
  Namelist words;
  int32_t n = 0;
  EXPECT_EQ(Stopstatus([&] { Promptstrings("phases", words, n); }), 0);
  // The kill message ends without a newline. The PostScript file gets the closing line as a show
  // and then showpage.
  EXPECT_EQ(Screen(), "header\nphases : \n\nrun killed: hit return to exit program");
  const std::string closing = "\r\r***\xCArun killed ***";
  EXPECT_EQ(Readfile("kdo.txt"), "header\n" + closing);
  EXPECT_EQ(Readfile("kdlog.txt"), "header\nphases : kill\n" + closing);
  EXPECT_EQ(Readfile("kddr.txt"), closing);
  EXPECT_EQ(Readfile("kdps.txt"), "\r\r(***\xCArun killed ***) show\rshowpage\r");
  // The pause read exactly one line.
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "not read");
}

// A kill word at end of input still works, and the log records Query's answer as "no".
TEST_F(Console, KillSequenceAtEndOfInput) {
  Type("stop");
  EXPECT_EQ(Stopstatus([] { Query("more"); }), 0);
  EXPECT_EQ(Screen(), "more ? \n\nrun killed: hit return to exit program");
  EXPECT_EQ(Readfile("kdlog.txt"), "more ? no\n\r\r***\xCArun killed ***");
}

}  // namespace
}  // namespace kd
