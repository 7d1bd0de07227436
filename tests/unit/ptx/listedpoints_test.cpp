// The invariant points of the transcripts tests/transcripts/menu3-duplicates
// and menu3-twentytwo against tests/reference/pairwise_crossings.py, to the
// digits printed: each listed point's P and T are those of the crossing of
// two reactions among its end-members found on its own by the script. The
// expected main outputs are what the program writes, so these hold the
// transcripts to the independent values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>

#include "support/kdtest.h"

namespace kd {
namespace {

struct Point {
  const char* solids;  // as the title names them, before " + ("
  double t, p;         // K, kbar
};

// pairwise_crossings.py, section "menu3-duplicates, x(CO2) 0.2".
const Point Duplicates[] = {
    {"ky,and,sill", 780.1047, 3.84316},
    {"q,ky,and,mu,san", 999.1479, 6.48546},
    {"q,and,sill,mu,san", 877.7119, 2.38309},
    {"q,ky,cc,wo,mu,san", 933.9974, 3.39483},
    {"q,and,cc,wo,mu,san", 853.3705, 1.67310},
    {"q,sill,cc,wo,mu,san", 859.0850, 1.77390},
    {"and,sill,cc,wo,mu,san", 901.5826, 2.04192},
    {"q,cc,wo,per,br", 961.4340, 4.11279},
    {"and,sill,per,br", 903.3646, 2.01668},
    {"ky,and,per,br", 1014.5641, 6.66881},
    {"q,ky,and,cc,wo", 1061.0050, 7.21918},
    {"q,and,sill,cc,wo", 885.1090, 2.27674},
};
// pairwise_crossings.py, section "menu3-twentytwo, x(CO2) 0.1".
const Point Twentytwo[] = {
    {"ky,and,sill", 780.1047, 3.84316},
    {"q,and,sill,cc,an", 705.2518, 5.04347},
    {"ky,and,cc,gr,cor", 804.8836, 4.14564},
    {"ky,sill,cc,gr,cor", 821.4053, 4.72505},
    {"and,sill,cc,an,cor", 711.4277, 4.94150},
    {"and,sill,cc,gr,cor", 792.6796, 3.64875},
    {"q,ky,and,mu,san", 1013.8287, 6.66007},
    {"q,and,sill,mu,san", 882.9399, 2.30787},
    {"q,ky,cc,en,an,di", 748.6124, 6.08734},
    {"q,sill,cc,en,an,di", 774.8107, 7.61503},
    {"ky,and,cc,en,di,cor", 689.3639, 2.72756},
    {"ky,cc,en,an,di,cor", 793.8463, 6.94850},
    {"and,sill,cc,en,an,sp", 727.2841, 4.68220},
    {"and,sill,cc,en,di,sp", 751.3300, 4.29563},
    {"and,sill,cc,en,di,cor", 731.0877, 4.62052},
    {"and,sill,cc,an,di,sp", 719.7002, 4.80577},
    {"sill,cc,en,an,di,cor", 789.8371, 7.88881},
    {"cc,fo,en,an,di,sp", 776.4492, 4.19046},
    {"cc,fo,en,an,di,cor", 785.5727, 4.50860},
    {"cc,fo,an,di,sp,cor", 775.4395, 4.50128},
    {"cc,en,an,di,sp,cor", 787.3156, 4.70811},
    {"fo,en,an,di,sp,cor", 689.5949, 3.02281},
    {"and,sill,mu,san,en,sp", 905.7878, 1.98241},
    {"cc,mu,san,fo,an,di,cor", 970.2598, 4.68477},
    {"cc,mu,san,gr,di,sp,cor", 958.0828, 4.20410},
    {"mu,san,fo,en,an,di,sp", 996.8440, 6.90455},
};

std::string Fixed(double x, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, x);
  return text;
}

// Each point of the listing in order: its end-members and its result line.
void Expectpoints(const char* transcript, const Point* points, std::size_t n) {
  std::istringstream in(kdtest::Readfile(std::string(KD_TRANSCRIPTS_DIR "/") + transcript + "/expected/kdo1.txt"));
  std::size_t k = 0;
  std::string solids;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" involving ");
    if (line.find("intersection ") != std::string::npos && at != std::string::npos) {
      const auto from = at + 11;
      solids = line.substr(from, line.find(" + (", from) - from);
    }
    if (line.rfind("P = ", 0) != 0) continue;
    ASSERT_LT(k, n) << transcript << ": more points than the reference";
    const Point& r = points[k++];
    EXPECT_EQ(solids, r.solids) << transcript;
    const std::string p = "P = " + Fixed(r.p, 1) + " kbar (sd = ";
    const std::string t = "T = " + Fixed(std::round(r.t - 273), 0) + " \xA1" "C (sd = ";
    EXPECT_EQ(line.rfind(p, 0), 0u) << transcript << ": " << line << " against " << r.solids;
    EXPECT_NE(line.find(t), std::string::npos) << transcript << ": " << line << " against " << r.solids;
  }
  EXPECT_EQ(k, n) << transcript;
}

TEST(Listedpointstranscripts, AgreeWithTheReferenceToThePrintedDigits) {
  Expectpoints("menu3-duplicates", Duplicates, std::size(Duplicates));
  Expectpoints("menu3-twentytwo", Twentytwo, std::size(Twentytwo));
}

}  // namespace
}  // namespace kd
