/*
 * Tests output through the channels. Putstr writes text, with line breaks before and after, to
 * each channel named in its mask whose bit is also set in Whatsopen: the screen, the main output,
 * the log, PostScript and plotting-program files. Addstr and its number wrappers append fields to
 * a bounded Str line. The fixture starts with only the screen open and opens a file by binding it,
 * creating it and setting its bit. After each test it resets the shared I/O globals and channels
 * so nothing carries over. PostScript output needs Postscriptsetup first, which writes a header
 * and keeps the pen height in Psinfo.
 */
#include "io/channels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/ioglobal.h"
#include "io/platform.h"
#include "support/kdtest.h"

namespace kd {
namespace {

namespace fs = std::filesystem;

class Channels : public ::testing::Test, public kdtest::Console {
 protected:
  // Each test starts with only the screen channel marked open.
  void SetUp() override { Whatsopen = Toscreen; }
  // Every test changes the shared globals and file bindings, so both are reset after each one.
  void TearDown() override {
    Resetioglobal();
    Resetchannels();
  }

  // Creates the file of a channel and marks the channel open.
  void Open(platform::Textfile& f, const char* name, int member) {
    f.Bind(name);
    f.Create();
    // member is the channel's bit number: 2 main output, 3 log, 4 PostScript, 5 plotting-program
    // file, as the tests below use them.
    Whatsopen |= int64_t{1} << member;
  }
  std::string Contents(platform::Textfile& f) {
    // Closes the file first so the text read back is everything that was written.
    f.Close();
    return kdtest::Readfile(f.Name());
  }

  kdtest::Tempfolder folder;
};

TEST_F(Channels, OpenLineContinues) {
  Open(Logfile, "kdlog.txt", 3);
  // With no break after, the line stays open and the next Putstr continues it on the screen and in
  // the log.
  Putstr(0, "question : ", 0, Toscreenlog);
  Putstr(0, "answer", 1, Toscreenlog);
  EXPECT_EQ(Screen(), "question : answer\n");
  EXPECT_EQ(Contents(Logfile), "question : answer\n");
}

TEST_F(Channels, LineBreakCounts) {
  struct Case {
    int32_t nbefore, nafter;
    const char* expected;
  } cases[] = {
      {0, 0, "x"}, {1, 0, "\nx"}, {2, 0, "\n\nx"}, {3, 0, "\n\nx"}, {-1, 1, "\n\nx\n"},
      {0, 1, "x\n"}, {0, 2, "x\n\n"}, {1, 7, "\nx\n\n"},
  };
  // Break counts are capped at two, and a negative count before also gives two. For example, -1,
  // "x", 1 gives "\n\nx\n", and 1, "x", 7 gives "\nx\n\n".
  for (const Case& c : cases) {
    // Empties the captured screen so each case is compared on its own.
    Clearscreen();
    Putstr(c.nbefore, "x", c.nafter, Toscreen);
    EXPECT_EQ(Screen(), c.expected) << c.nbefore << " " << c.nafter;
  }
}

TEST_F(Channels, ScreenCutUnderDontwrap) {
  Open(Logfile, "kdlog.txt", 3);
  const std::string longtext(200, 'a');
  const std::string fits(148, 'b');
  // By default the screen cuts a too-long text and ends it with '#'. The 200 a's become 148 a's
  // and '#', while 148 b's pass whole.
  Putstr(0, longtext, 1, Toscreenlog);
  Putstr(0, fits, 1, Toscreenlog);
  // With dontwrap false the screen gets the text whole.
  Controlio.dontwrap = false;
  Putstr(0, longtext, 1, Toscreenlog);
  EXPECT_EQ(Screen(), std::string(148, 'a') + "#\n" + fits + "\n" + longtext + "\n");
  // The log always gets the full text.
  EXPECT_EQ(Contents(Logfile), longtext + "\n" + fits + "\n" + longtext + "\n");

  Clearscreen();
  Controlio.dontwrap = true;
  Controlio.pagewidth = 12;
  // At pagewidth 12, a 12-character text keeps only its first 10 characters before the '#'.
  Putstr(0, "0123456789AB", 0, Toscreen);
  EXPECT_EQ(Screen(), "0123456789#");
}

TEST_F(Channels, ClosedChannelsAreSkipped) {
  Open(Logfile, "kdlog.txt", 3);
  // Out is bound but its bit is not in Whatsopen, so Putstr skips it and the file is never
  // created.
  Out.Bind("kdo.txt");  // bound but not open
  Putstr(1, "result", 1, Toresults);
  // Neither Toplot nor Totextwindow names an open channel here, so these writes go nowhere.
  Putstr(0, "plot", 1, Toplot);
  Putstr(0, "window", 1, Totextwindow);
  EXPECT_EQ(Screen(), "\nresult\n");
  EXPECT_EQ(Contents(Logfile), "\nresult\n");
  EXPECT_FALSE(fs::exists("kdo.txt"));
}

TEST_F(Channels, EveryOpenChannelInOrder) {
  Open(Out, "kdo.txt", 2);
  Open(Logfile, "kdlog.txt", 3);
  Open(Ofile, "kddr.txt", 5);
  Putstr(0, "table", 1, Toresults);
  Putstr(0, "{1, 2}", 1, Toplot);
  Putstr(0, "echo", 1, Tolog);
  EXPECT_EQ(Screen(), "table\n");
  EXPECT_EQ(Contents(Out), "table\n");
  // Toresults reaches the log as well as the screen and main output, while Tolog reaches only the
  // log.
  EXPECT_EQ(Contents(Logfile), "table\necho\n");
  EXPECT_EQ(Contents(Ofile), "{1, 2}\n");
}

TEST(Addstr, FieldsAndOverflow) {
  struct Case {
    int linelength;
    const char* text;
    int32_t width;
    std::string added;
  } cases[] = {
      {0, "ab", 5, "   ab"},
      {0, "ab", -5, "ab   "},
      {0, "ab", 0, "ab"},
      {0, "abcdef", 3, "abcdef"},
      {0, "abcdef", -3, "abcdef"},
      {230, "0123456789", 0, "0123456789"},
      {230, "0123456789A", 0, "\xA4"},
      {230, "0123456789", 20, std::string(10, ' ') + "0123456789"},  // blanks not counted
      {235, "", 0, ""},
      // Widths far past the capacity: the field is cut at 255 characters.
      {0, "ab", 2147483647, std::string(255, ' ')},
      {0, "ab", -2147483647 - 1, "ab" + std::string(253, ' ')},
  };
  // A positive width right-aligns the text and a negative one left-aligns it; a text longer than
  // its field is kept whole. At 230 characters a 10-character text still fits, but an 11-character
  // one is replaced by a single mark character. Padding blanks are not counted toward that limit.
  for (const Case& c : cases) {
    Str255 line = std::string(static_cast<std::size_t>(c.linelength), 'x');
    // Extreme widths are cut at the Str's capacity. A width of -2147483647 - 1 gives "ab" and 253
    // blanks.
    Addstr(c.text, c.width, line);
    EXPECT_EQ(line.str(), std::string(static_cast<std::size_t>(c.linelength), 'x') + c.added)
        << c.linelength << " " << c.text << " " << c.width;
  }
}

TEST(Addstr, MarkOnceThenNothing) {
  Str255 line = std::string(230, 'x');
  Addstr("0123456789A", 0, line);
  // Once the line carries the mark, later Addstr calls add nothing, not even padding.
  Addstr("b", 0, line);
  Addstr("", 4, line);
  EXPECT_EQ(line.length(), 231);
  // Str indexes from 1, so index 231 is the last character.
  EXPECT_EQ(line[231], '\xA4');
}

TEST(Addstr, CutAtCapacity) {
  Str255 line = std::string(200, 'x');
  // Right-aligning "abc" in 100 after 200 characters puts 97 blanks first. The cut at 255 keeps
  // only 55 of them.
  Addstr("abc", 100, line);
  EXPECT_EQ(line.length(), 255);
  EXPECT_EQ(line.view().substr(200), std::string(55, ' '));
  Str<20> small = "0123456789";
  // "abc" left-aligned in 15 would reach 25 characters. Str<20> keeps the first 20: "abc" and 7
  // blanks.
  Addstr("abc", -15, small);
  EXPECT_EQ(small.str(), "0123456789abc       ");
}

TEST(Addstr, NumbersThroughTheFormatter) {
  Str255 line;
  // The four fields give "    3.14", "   3", "-7 " and "1235". Addint rounds 2.5 up to 3, and
  // 1234.5678 with 4 and false prints as 1235.
  Addreal(3.14159f, 2, true, 8, line);
  Addint(2.5f, 4, line);
  Addint(-7, -3, line);
  Addreal(1234.5678f, 4, false, 0, line);
  EXPECT_EQ(line.str(), "    3.14   3-7 1235");
}

// The expected header that Postscriptsetup writes with the version and time strings set below.
constexpr const char* Header =
    "%!PS-Adobe-2.0\n"
    "%%Title:  output\n"
    "%%Creator: KORVANDELL 3.25\n"
    "%%CreationDate: 10:11:12 on 14 Dec 2026\n"
    "%%EndComments\n"
    " 3 setlinewidth\n"
    "  45 800 moveto\n"
    "/Courier-Bold findfont  8 scalefont setfont\n"
    "(KORVANDELL 3.25 (for DOS) ) show\n"
    "  45 790 moveto\n"
    "/Courier findfont  8 scalefont setfont\n"
    "(running at 10:11:12 on 14 Dec 2026) show\n"
    "  45 771 moveto\n"
    "\n";

TEST_F(Channels, PostscriptHeaderAndLines) {
  Controlio.version = "KORVANDELL 3.25";
  Whenstring = "10:11:12 on 14 Dec 2026";
  Open(Psfile, "kdps.txt", 4);
  Postscriptsetup();
  EXPECT_EQ(Psinfo.fontsize, 8);
  EXPECT_EQ(Psinfo.bottom, 45);
  // One line is 9.6 points, so one break before takes 771.2 to 761.6, written as "45 762 moveto".
  // moveto shows the rounded height.
  EXPECT_FLOAT_EQ(Psinfo.y, 771.2f);
  // A break before starts a new moveto line; text with no break before is added to the current
  // line as another show. Parentheses and backslashes are written as they are. PostScript lines
  // end in '\r', and nothing goes to the screen.
  Putstr(1, "first (a) \\ line", 0, Tops);
  Putstr(0, " more", 2, Tops);
  Putstr(0, "same", 0, Tops);
  EXPECT_EQ(Screen(), "");
  EXPECT_EQ(Contents(Psfile), std::string(Header) +
                                  "  45 762 moveto\r"
                                  "(first (a) \\ line) show\r"
                                  "( more) show\r"
                                  "  45 747 moveto\r"
                                  "(same) show\r");
}

TEST_F(Channels, PostscriptNewPageAtBottom) {
  Open(Psfile, "kdps.txt", 4);
  Postscriptsetup();
  Psfile.Close();
  // Create starts the file empty again, so only the page output below is compared.
  Psfile.Create();
  Psinfo.y = 50;
  // A break from 50 would fall below the bottom margin of 45. Putstr emits showpage and restarts
  // the pen at 800.
  Putstr(1, "low", 0, Tops);
  EXPECT_FLOAT_EQ(Psinfo.y, 800.0f);
  Psinfo.y = 55;  // 45.4 is still above the margin
  Putstr(1, "next", 0, Tops);
  Putstr(0, "", 2147483647, Tops);  // any count of breaks ends the page at most
  EXPECT_FLOAT_EQ(Psinfo.y, 800.0f);
  EXPECT_EQ(Contents(Psfile),
            "\rshowpage\r  45 800 moveto\r(low) show\r  45  45 moveto\r(next) show\r"
            "() show\r\rshowpage\r  45 800 moveto\r");
}

}  // namespace
}  // namespace kd
