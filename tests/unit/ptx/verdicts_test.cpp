// The verdicts of the transcript tests/transcripts/menu3-twentytwo (22
// end-members, x(CO2) 0.1) against tests/reference/menu3_verdicts.py, which
// finds by Gibbs-energy minimisation which reactions are stable somewhere in
// the window: every reaction of the list has a verdict, and the stable ones,
// in the tables of stable points or judged on their own, are those of the
// reference. The expected main output is what the program writes, so this
// holds the transcript to the independent answer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/kdtest.h"

namespace kd {
namespace {

// menu3_verdicts.py: the solids of each stable reaction, sorted by name.
const char* const Stablesolids[] = {
    "ab cc cor gr jd",
    "ab cor fo jd sp",
    "ab en fo jd",
    "ab fo jd mu san sp",
    "an cc cor di en",
    "an cc cor en sp",
    "an cc cor gr",
    "an cc cor ky",
    "an cc di en sp",
    "an cc di fo sp",
    "an cc di gr sp",
    "an cc en fo sp",
    "an cc gr q",
    "an cc ky q",
    "an cc mu q san",
    "an cor di sp",
    "an di en fo mu san",
    "an di en fo sp",
    "an di en ky",
    "an di en mu q san",
    "an di mu san sp",
    "an gr q wo",
    "and ky",
    "and mu q san",
    "and sill",
    "br mu san sp",
    "br per",
    "cc cor di en ky",
    "cc cor di en sp",
    "cc di en fo",
    "cc di en q",
    "cc di fo mu san sp",
    "cc q wo",
    "cor en fo sp",
    "cor en sill sp",
    "cor mu san",
    "en fo mu san sp",
    "ky sill",
    "mu q san sill",
};

bool Startsnumbered(const std::string& line, int& number, std::string& rest) {
  const auto close = line.find(")  ");
  if (close == std::string::npos || close == 0) return false;
  for (std::size_t i = 0; i < close; ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  number = std::atoi(line.substr(0, close).c_str());
  rest = line.substr(close + 3);
  return true;
}

// The solids of a reaction's text: its names without coefficients, the
// fluid's species left out, sorted and joined by blanks.
std::string Solids(const std::string& reaction) {
  std::set<std::string> names;
  std::istringstream in(reaction);
  for (std::string word; in >> word;) {
    if (word == "+" || word == "=") continue;
    std::size_t start = 0;
    while (start < word.size() && word[start] >= '0' && word[start] <= '9') ++start;
    word = word.substr(start);
    if (word != "H2O" && word != "CO2") names.insert(word);
  }
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

TEST(Verdictstranscript, EveryReactionHasOneAndTheStableOnesAreTheReferences) {
  std::istringstream in(kdtest::Readfile(KD_TRANSCRIPTS_DIR "/menu3-twentytwo/expected/kdo1.txt"));
  std::map<int, std::string> reactions;
  std::set<int> judged, stable;
  bool listing = false, stablepoint = false;
  for (std::string line; std::getline(in, line);) {
    int number = 0;
    std::string rest;
    if (line.rfind("P-T of intersections", 0) == 0) listing = true;
    if (!listing) {
      if (Startsnumbered(line, number, rest)) reactions[number] = rest;
      continue;
    }
    if (line.rfind("\xA5 stable intersection ", 0) == 0) stablepoint = true;
    if (line.rfind("P = ", 0) == 0) stablepoint = false;
    if (stablepoint && Startsnumbered(line, number, rest)) {
      judged.insert(number);
      stable.insert(number);
    }
    for (const char* label : {"<= stable => ", "metastable   ", "*not known*  "}) {
      if (line.rfind(label, 0) != 0 || !Startsnumbered(line.substr(13), number, rest)) continue;
      judged.insert(number);
      if (label[0] == '<') stable.insert(number);
    }
  }
  ASSERT_EQ(reactions.size(), 90u);
  for (const auto& [number, text] : reactions) EXPECT_TRUE(judged.count(number)) << number << ")  " << text;
  EXPECT_EQ(judged.size(), reactions.size());
  std::set<std::string> found, expected(std::begin(Stablesolids), std::end(Stablesolids));
  for (int number : stable) found.insert(Solids(reactions[number]));
  EXPECT_EQ(stable.size(), 39u);
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace kd
