// The invariant points of the transcripts tests/transcripts/menu3-duplicates
// and menu3-twentytwo against tests/reference/pairwise_crossings.py, as a set:
// the script builds the reactions, the candidate points and their crossings
// from the end-member data alone, so the listing must hold each of its points
// exactly once (end-members, and P and T to the digits printed), and nothing
// else. The expected main outputs are what the program writes, so these hold
// the transcripts to the independent points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

struct Point {
  const char* solids;  // as the title names them, before " + ("
  double t, p;         // K, kbar
  // Blocks that show the point: 0 for a crossing the grid search cannot
  // reach (see the twenty-two end-member listing).
  int listed = 1;
};

// pairwise_crossings.py, section "menu3-duplicates, x(CO2) 0.2".
const Point Duplicates[] = {
    {"q,ky,and,cc,wo", 1061.0050, 7.21918},
    {"q,ky,and,mu,san", 999.1479, 6.48546},
    {"q,ky,cc,wo,mu,san", 933.9974, 3.39483},
    {"q,and,sill,cc,wo", 885.1090, 2.27674},
    {"q,and,sill,mu,san", 877.7119, 2.38309},
    {"q,and,cc,wo,mu,san", 853.3705, 1.67310},
    {"q,sill,cc,wo,mu,san", 859.0850, 1.77390},
    {"q,cc,wo,per,br", 961.4340, 4.11279},
    {"ky,and,sill", 780.1047, 3.84316},
    {"ky,and,per,br", 1014.5641, 6.66881},
    {"and,sill,cc,wo,mu,san", 901.5826, 2.04192},
    {"and,sill,per,br", 903.3646, 2.01668},
};
// pairwise_crossings.py, section "menu3-twentytwo, x(CO2) 0.1".
const Point Twentytwo[] = {
    {"q,ky,and,mu,san", 1013.8287, 6.66007},
    {"q,ky,cc,en,an,di", 748.6124, 6.08734},
    {"q,and,sill,cc,an", 705.2518, 5.04347},
    {"q,and,sill,mu,san", 882.9399, 2.30787},
    {"q,sill,cc,en,an,di", 774.8107, 7.61503},
    {"ky,and,sill", 780.1047, 3.84316},
    {"ky,and,cc,en,di,cor", 689.3639, 2.72756},
    {"ky,and,cc,gr,cor", 804.8836, 4.14564},
    {"ky,sill,cc,gr,cor", 821.4053, 4.72505},
    {"ky,cc,en,an,di,cor", 793.8463, 6.94850},
    {"and,sill,cc,en,an,sp", 727.2841, 4.68220},
    {"and,sill,cc,en,di,sp", 751.3300, 4.29563},
    {"and,sill,cc,en,di,cor", 731.0877, 4.62052},
    {"and,sill,cc,an,di,sp", 719.7002, 4.80577},
    {"and,sill,cc,an,cor", 711.4277, 4.94150},
    {"and,sill,cc,gr,cor", 792.6796, 3.64875},
    // Not listed: sill = and crosses 2and + cc + sp = di + 3cor + CO2 and
    // 2sill + cc + sp = di + 3cor + CO2 here (a metastable point), but those
    // two curves are inside the window only from 400 C to about 409 C, so no
    // cell of the 50-degree table holds both ends of the crossing and the
    // search, which looks for curves changing order between grid values,
    // never sees it. A finer T interval finds it.
    {"and,sill,cc,di,sp,cor", 674.9598, 5.55172, 0},
    {"and,sill,mu,san,en,sp", 905.7878, 1.98241},
    {"sill,cc,en,an,di,cor", 789.8371, 7.88881},
    {"cc,mu,san,fo,an,di,cor", 970.2598, 4.68477},
    {"cc,mu,san,gr,di,sp,cor", 958.0828, 4.20410},
    {"cc,fo,en,an,di,sp", 776.4492, 4.19046},
    {"cc,fo,en,an,di,cor", 785.5727, 4.50860},
    {"cc,fo,an,di,sp,cor", 775.4395, 4.50128},
    {"cc,en,an,di,sp,cor", 787.3156, 4.70811},
    {"mu,san,fo,en,an,di,sp", 996.8440, 6.90455},
    {"fo,en,an,di,sp,cor", 689.5949, 3.02281},
};

std::string Fixed(double x, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, x);
  return text;
}

struct Block {
  std::string solids, result;  // the end-members of the title, the line "P = ..."
};

std::vector<Block> Blocks(const char* transcript) {
  std::istringstream in(kdtest::Readfile(std::string(KD_TRANSCRIPTS_DIR "/") + transcript + "/expected/kdo1.txt"));
  std::vector<Block> blocks;
  std::string solids;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" involving ");
    if (line.find("intersection ") != std::string::npos && at != std::string::npos) {
      const auto from = at + 11;
      solids = line.substr(from, line.find(" + (", from) - from);
    }
    if (line.rfind("P = ", 0) == 0) blocks.push_back({solids, line});
  }
  return blocks;
}

bool Shows(const Block& b, const Point& r) {
  const std::string p = "P = " + Fixed(r.p, 1) + " kbar (sd = ";
  const std::string t = "T = " + Fixed(std::round(r.t - 273), 0) + " \xA1" "C (sd = ";
  return b.solids == r.solids && b.result.rfind(p, 0) == 0 && b.result.find(t) != std::string::npos;
}

// The listing and the reference as sets: as many blocks as points listed,
// each such point shown by exactly one block, so no block is left over either.
void Expectpoints(const char* transcript, const Point* points, std::size_t n) {
  const std::vector<Block> blocks = Blocks(transcript);
  const auto listed = std::count_if(points, points + n, [](const Point& r) { return r.listed == 1; });
  EXPECT_EQ(static_cast<long>(blocks.size()), listed) << transcript;
  for (std::size_t k = 0; k < n; ++k) {
    const auto shown = std::count_if(blocks.begin(), blocks.end(), [&](const Block& b) { return Shows(b, points[k]); });
    EXPECT_EQ(shown, points[k].listed) << transcript << ": " << points[k].solids << " at " << points[k].t << " K, "
                                       << points[k].p << " kbar";
  }
  for (const Block& b : blocks) {
    const bool known = std::any_of(points, points + n, [&](const Point& r) { return Shows(b, r); });
    EXPECT_TRUE(known) << transcript << ": no reference point for " << b.solids << ": " << b.result;
  }
}

TEST(Listedpointstranscripts, DuplicatesListTheReferenceSet) {
  Expectpoints("menu3-duplicates", Duplicates, std::size(Duplicates));
}

TEST(Listedpointstranscripts, TwentytwoListTheReferenceSet) {
  Expectpoints("menu3-twentytwo", Twentytwo, std::size(Twentytwo));
}

}  // namespace
}  // namespace kd
