/*
 * Checks the platform layer: the report that ends a run with a run-time error, reading text files
 * with any line-end convention, failures on folders and on files not open, the separator test for
 * names, and the identity check of Samefile. Each test runs in its own temporary folder with
 * console input, output and error redirected to strings, so the streams can be compared directly.
 * Calls that end the run are run through Stopstatus, which gives back the status the run stopped
 * with.
 */
#include "io/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Stopstatus;
using kdtest::Tempfolder;

// The console and the error stream on strings, in a folder of its own.
struct Platform : ::testing::Test {
  // Tempfolder gives each test an empty working folder, so the relative names created below land
  // where no other test looks.
  Tempfolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  // Setconsole must be in place before any call that prints; TearDown hands back null pointers so
  // no later test keeps pointers to these streams, which die with the fixture.
  void SetUp() override { platform::Setconsole(&in, &out, &err); }
  void TearDown() override { platform::Setconsole(nullptr, nullptr); }
};

TEST_F(Platform, RuntimeerrorReportsWhereAndWhatThenEndsTheRun) {
  // A line number of 0 drops the line part: the second case reports only the file name and the
  // message.
  struct Case {
    const char* where;
    int64_t line;
    const char* what;
    const char* report;
  } cases[] = {
      {"kdds.txt", 7, "a number expected, found \"x\"",
       "run-time error: kdds.txt, line 7: a number expected, found \"x\"\n"},
      {"kdo.txt", 0, "cannot be created", "run-time error: kdo.txt: cannot be created\n"},
  };
  for (const Case& c : cases) {
    err.str("");
    out.str("");
    // Text already on the screen must stay as it is, because the report goes to the error stream
    // alone.
    out << "prompt : ";
    EXPECT_EQ(Stopstatus([&] { platform::Runtimeerror(c.where, c.line, c.what); }), Statusruntime);
    EXPECT_EQ(err.str(), c.report);
    EXPECT_EQ(out.str(), "prompt : ");  // the screen gets nothing more
  }
}

// Every line end reads as one '\n' and counts one line; a last line without a
// line end ends as if it had one.
TEST_F(Platform, TextfileCharactersAndLines) {
  // Binary mode keeps \r\n and a lone \r as written, so the reader itself must turn CRLF, CR and
  // LF each into one '\n'.
  std::ofstream("t.txt", std::ios::binary) << "a\r\nb\rc\n\nd";
  platform::Textfile f;
  f.Bind("t.txt");
  ASSERT_TRUE(f.Openread());
  std::string got;
  std::string lines;
  for (int ch = f.Peekchar(); ch != platform::Endoffile; ch = f.Peekchar()) {
    lines += std::to_string(f.Line());
    EXPECT_EQ(f.Readchar(), ch);
    got += static_cast<char>(ch);
  }
  EXPECT_EQ(got, "a\nb\nc\n\nd\n");
  // Line() is read before each character: a and its line end on 1, b on 2, c on 3, the empty
  // line's end on 4, d and the added end on 5, giving 112233455, then 6 after the last line end.
  EXPECT_EQ(lines, "112233455");
  EXPECT_EQ(f.Line(), 6);
  EXPECT_EQ(f.Readchar(), platform::Endoffile);
  // Reaching the end of the file does not count as a failed read.
  EXPECT_FALSE(f.Readfailed());
  // Reopening starts again at line 1; whole lines read the same way.
  ASSERT_TRUE(f.Openread());
  std::string line;
  for (const char* expect : {"a", "b", "c", "", "d"}) {
    ASSERT_TRUE(f.Readline(line));
    EXPECT_EQ(line, expect);
  }
  EXPECT_EQ(f.Line(), 6);
  // After the five lines Readline reports the end with false.
  EXPECT_FALSE(f.Readline(line));
}

TEST_F(Platform, WritingAFileThatIsNotOpen) {
  platform::Textfile f;
  f.Bind("kdps.txt");
  EXPECT_EQ(Stopstatus([&] { f.Write("text"); }), Statusruntime);
  EXPECT_EQ(err.str(), "run-time error: kdps.txt: cannot be written: not open for writing\n");
  EXPECT_FALSE(std::filesystem::exists("kdps.txt"));
}

TEST_F(Platform, AFolderCannotBeReadOrCreated) {
  std::filesystem::create_directory("kdds.txt");
  platform::Textfile f;
  f.Bind("kdds.txt");
  if (f.Openread()) {  // opening a folder for reading may succeed; reading it fails
    EXPECT_EQ(f.Readchar(), platform::Endoffile);
    EXPECT_TRUE(f.Readfailed());
  }
  // Create on a folder name ends the run with a run-time error instead of returning a failure.
  EXPECT_EQ(Stopstatus([&] { f.Create(); }), Statusruntime);
  EXPECT_EQ(err.str(), "run-time error: kdds.txt: cannot be created\n");
}

TEST_F(Platform, NamesThatLeadIntoAnotherFolder) {
  // Only '/' counts as a separator; a backslash, dots alone or an empty name do not.
  for (const char* name : {"kdd/../../.txt", "/", "a/b", "kdd/"}) EXPECT_TRUE(platform::Holdsseparator(name)) << name;
  for (const char* name : {"kdd1.txt", "", "..", "kdd...txt", "a\\b"})
    EXPECT_FALSE(platform::Holdsseparator(name)) << name;
}

TEST_F(Platform, SamefileKnowsTwoNamesOfOneFile) {
  std::ofstream("kddr.txt") << "x\n";
  std::ofstream("kdd1.txt") << "x\n";
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("kddr.txt", "kdd5.txt");
  std::filesystem::create_hard_link("kddr.txt", "sub/kdd6.txt");
  // Samefile compares which file a name reaches: a symlink, a hard link in a subfolder and a path
  // through .. all reach kddr.txt.
  EXPECT_TRUE(platform::Samefile("kddr.txt", "kddr.txt"));
  EXPECT_TRUE(platform::Samefile("kdd5.txt", "kddr.txt"));
  EXPECT_TRUE(platform::Samefile("sub/kdd6.txt", "kddr.txt"));
  EXPECT_TRUE(platform::Samefile("sub/../kddr.txt", "kddr.txt"));
  // A missing file matches only its own identical name, never an existing file or another missing
  // name.
  EXPECT_TRUE(platform::Samefile("missing.txt", "missing.txt"));
  EXPECT_FALSE(platform::Samefile("kdd1.txt", "kddr.txt"));  // same bytes, another file
  EXPECT_FALSE(platform::Samefile("missing.txt", "kddr.txt"));
  EXPECT_FALSE(platform::Samefile("missing.txt", "other.txt"));
}

}  // namespace
}  // namespace kd
