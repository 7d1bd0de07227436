// The numbers of the transcript tests/transcripts/menu3-triple (ky, and and
// sill of the example alone) against tests/reference/curves_points.py, to the
// digits printed: the expected main output of the transcript is what the
// program writes, so these hold the transcript to the independent values.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

// curves_points.py, section "transcript menu3-triple".
constexpr double Kysill673 = 1.569297;  // kbar
constexpr double Kysill873 = 5.831953;
constexpr double Triplet = 780.104708;  // K
constexpr double Triplep = 3.84316095;  // kbar
constexpr double Triplesdp = 2.9028588401;
constexpr double Triplesdt = 180.3132132767;
constexpr double Triplecor = 0.8955736833;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Fixed(double x, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, x);
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(Triplepointtranscript, AgreesWithTheReferenceToThePrintedDigits) {
  const std::vector<std::string> lines =
      Lines(kdtest::Readfile(KD_TRANSCRIPTS_DIR "/menu3-triple/expected/kdo1.txt"));
  // The curve table: columns 400, 450, ..., 800 degrees C; reaction 2 is
  // sill = ky.
  std::vector<std::string> header, kysill;
  std::string point;
  for (const std::string& line : lines) {
    if (line.rfind("P(kbar)", 0) == 0) header = Words(line);
    if (!header.empty() && kysill.empty() && line.rfind("2 ", 0) == 0) kysill = Words(line);
    if (line.rfind("P = ", 0) == 0) point = line;
  }
  ASSERT_GE(header.size(), 6u);
  ASSERT_GE(kysill.size(), 6u);
  EXPECT_EQ(header[1], "400");
  EXPECT_EQ(header[5], "600");
  EXPECT_EQ(kysill[1], Fixed(Kysill673, 1));
  EXPECT_EQ(kysill[5], Fixed(Kysill873, 1));
  EXPECT_EQ(point, "P = " + Fixed(Triplep, 1) + " kbar (sd = " + Fixed(Triplesdp, 1) + "), T = " +
                       Fixed(Triplet - 273, 0) + " \xA1" "C (sd = " + Fixed(Triplesdt, 0) + "), (cor = " +
                       Fixed(Triplecor, 3) + ")");
}

}  // namespace
}  // namespace kd
