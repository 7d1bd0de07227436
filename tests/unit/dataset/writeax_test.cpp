// The a-x summary in the log.
#include "dataset/writeax.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "dataset/makeem.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

// Three solution phases (pl ideal, gt with "sf", fsp with "asf") and then q, ended by "*".
const char* Models =
    "pl 2\n"
    "  x(pl) 0.4\n"
    "  p(ab) 1 1 1 1 -1 x\n"
    "  p(an) 1 1 0 1 1 x\n"
    "  ideal\n"
    "  2\n"
    "  xNa 1 1 1 1 -1 x\n"
    "  xCa 1 1 0 1 1 x\n"
    "  ab 1 1 xNa 1\n"
    "  an 3/8 2 xCa 1 xNa 1/2\n"
    "gt 3\n"
    "  x(gt) 0.2\n"
    "  z(gt) 0.1\n"
    "  p(py) 1 1 1 2 -1 x -1 z\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  p(gr) 1 1 0 1 1 z\n"
    "  sf\n"
    "  W(py,alm) 2.5 0 0\n"
    "  W(py,gr) 12.5 -0.005 0.15\n"
    "  W(alm,gr) 0 0 0\n"
    "  3\n"
    "  xMg 1 1 1 2 -1 x -1 z\n"
    "  xFe 1 1 0 1 1 x\n"
    "  xCa 1 1 0 1 1 z\n"
    "  py 1 1 xMg 3 DQF unlandau 1.5 -0.002 0\n"
    "  alm 4 1 xFe 3 make 2 py 1 gr -1/2\n"
    "  gr 2.00003 1 xCa 3 DQF 0 0 0.01\n"
    "fsp 3\n"
    "  x(fsp) 0.3\n"
    "  y(fsp) 0.1\n"
    "  p(ab) 1 1 1 2 -1 x -1 y\n"
    "  p(an) 1 1 0 1 1 x\n"
    "  p(san) 1 1 0 1 1 y\n"
    "  asf\n"
    "  W(ab,an) 3.1 0 0.338\n"
    "  W(ab,san) 25.1 -0.0108 0.343\n"
    "  W(an,san) 40 0 0\n"
    "  a(ab) 0.674 0 0\n"
    "  a(an) 0.55 0.0002 -0.005\n"
    "  a(san) 1 0 0\n"
    "  3\n"
    "  xNa 1 1 1 2 -1 x -1 y\n"
    "  xCa 1 1 0 1 1 x\n"
    "  xK 1 1 0 1 1 y\n"
    "  ab 1 1 xNa 1\n"
    "  an 0.375 1 xCa 2/3\n"
    "  san 1 1 xK 1 make 1 mic 1\n"
    "q\n"
    "*\n";

// Exact text Writeax must produce for Models. Worked examples: W(py,gr) 12.5 -0.005 0.15 is shown
// as "12.5 - 0.005T + 0.15P"; W(alm,gr) 0 0 0 is left out; fsp rounds -0.0108 to "0.011T" and
// 0.343 to "0.34P"; DQF 1.5 prints as "1.50"; "make 2 py 1 gr -1/2" becomes "2/2 py + -1/2 gr".
const char* Summary =
    "\n--------------------------------------\n"
    "pl\n"
    "\n site fractions\n"
    "   xNa = 1 - x\n"
    "   xCa = x\n"
    "\n proportions\n"
    "   ab = 1 - x\n"
    "   an = x\n"
    "\n activities\n"
    "    ab =   xNa\n"
    "    an = 3/8 xCa xNa^(1/2)\n"
    "\n--------------------------------------\n"
    "gt\n"
    "\n site fractions\n"
    "   xMg = 1 - x - z\n"
    "   xFe = x\n"
    "   xCa = z\n"
    "\n proportions\n"
    "   py = 1 - x - z\n"
    "   alm = x\n"
    "   gr = z\n"
    "\n ideal mixing actvities\n"
    "    py =   xMg^3\n"
    "   alm = 4 xFe^3\n"
    "    gr = 2 xCa^3\n"
    "\n non-ideality by symmetric formalism\n"
    "  W(py,alm) = 2.5\n"
    "  W(py,gr) = 12.5 - 0.005T + 0.15P\n"
    "\n dependent (\"make\") end-members\n"
    "  alm = 2/2 py + -1/2 gr\n"
    "\n DQF increments\n"
    "  py = 1.50 - 0.002T\n"
    "  gr = 0 + 0.01P\n"
    "\n--------------------------------------\n"
    "fsp\n"
    "\n site fractions\n"
    "   xNa = 1 - x - y\n"
    "   xCa = x\n"
    "   xK = y\n"
    "\n proportions\n"
    "   ab = 1 - x - y\n"
    "   an = x\n"
    "   san = y\n"
    "\n ideal mixing actvities\n"
    "    ab =   xNa\n"
    "    an = 0.375 xCa^(2/3)\n"
    "   san =   xK\n"
    "\n non-ideality by van laar\n"
    "  W(ab,an) = 3.1 + 0.34P\n"
    "  W(ab,san) = 25.1 - 0.011T + 0.34P\n"
    "  W(an,san) = 40.0\n"
    "  v(ab) = 0.67\n"
    "  v(an) = 0.55 + 0.0002T - 0.005P\n"
    "  v(san) = 1.00\n"
    "\n dependent (\"make\") end-members\n"
    "  san = 1 mic\n";

// What Writeax adds to the log after the phase section, whose last line is
// the echo of the phase names.
std::string Axlog(kdtest::Section& run, const std::string& echo) {
  Writeax();
  // The log is read only after Writeax, so the text after the echo is what Writeax appended.
  const std::string log = run.Log();
  const std::size_t end = log.find(echo);
  // When the echo is missing, the whole log is returned with a marker, so the failed comparison
  // shows what was written.
  if (end == std::string::npos) return "(no echo in the log)\n" + log;
  return log.substr(end + echo.size());
}

TEST(Writeax, IdealSymmetricAndAsymmetricModels) {
  kdtest::Section run;
  run.Read(Models);
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  // The screen is captured before Writeax so the check below proves nothing was added to it.
  const std::string screen = run.Screen();
  // The echo gives each phase name followed by two spaces.
  EXPECT_EQ(Axlog(run, "pl  gt  fsp  q  \n"), Summary);
  EXPECT_EQ(run.Screen(), screen);  // the log only
}

TEST(Writeax, NothingWithoutSolutionPhases) {
  kdtest::Section run;
  // q and ky are not solution phases, so nothing follows the echo.
  run.Read("q\nky 0.5\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Axlog(run, "q  ky  \n"), "");
}

// The end-member data write the summary only in the phase-diagram mode with
// incax yes; ask counts as no and asks nothing.
TEST(Writeax, WrittenWithTheEndMemberDataOnlyWhenAsked) {
  struct Case {
    int32_t calcmode;
    Yesnoask incax;
    bool written;
  };
  // Only phase-diagram mode 3 with incax Yes writes the summary.
  const Case cases[] = {{3, Yes, true}, {3, No, false}, {3, Ask, false}, {1, Yes, false},
                        {2, Yes, false}, {0, Yes, false}};
  for (const Case& c : cases) {
    kdtest::Section run;
    run.Read(
        "pl 2 x(pl) 0.4 p(ab) 1 1 1 1 -1 x p(an) 1 1 0 1 1 x ideal\n"
        "2 xNa 1 1 1 1 -1 x xCa 1 1 0 1 1 x ab 1 1 xNa 1 an 1 1 xCa 1\n"
        "*\n");
    ASSERT_FALSE(run.Stopped()) << run.Screen();
    // The covariance and thermodynamic blocks, names and Ncv are set for the two end-members
    // before Defaultcontrol, and Calcmode and incax are set after it so its defaults do not
    // replace them.
    Cov = std::make_unique<Covblock>();
    Td = std::make_unique<Tdblock>();
    Name[1] = "ab";
    Name[2] = "an";
    Ncv = 2;
    Defaultcontrol();
    Calcmode = c.calcmode;
    Control1.incax = c.incax;
    Makeemtd();
    const std::string log = run.Log();
    // The separator line followed by "pl" is the start of a written summary.
    EXPECT_EQ(log.find("--------------------------------------\npl\n") != std::string::npos,
              c.written)
        << c.calcmode << " " << c.incax << "\n" << log;
    // The word incax never reaches the screen, so even Ask asks nothing.
    EXPECT_EQ(run.Screen().find("incax"), std::string::npos);
  }
}

}  // namespace
}  // namespace kd
