/*
 * Checks the phase record blocks Prec0 and Prec1 and their counters. Resetphaserecords must give
 * records with empty names, zero counts and an activity of 1. Every fixed-size list inside a
 * solution-phase record must hold its last entry and stop the run one index past it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/phaserecords.h"
#include "support/kdtest.h"

namespace kd {
namespace {

TEST(Phaserecords, ResetGivesEmptyBlocksAndZeroCounts) {
  // The first reset makes sure both blocks exist before entries are written into them; the second
  // must undo those writes.
  Resetphaserecords();
  Np = 3;
  Np0 = 2;
  Npss = 1;
  (*Prec0)[1].phname = "q";
  (*Prec1)[15].nem = 4;
  Resetphaserecords();
  EXPECT_EQ(Np, 0);
  EXPECT_EQ(Np0, 0);
  EXPECT_EQ(Npss, 0);
  EXPECT_EQ((*Prec0)[1].phname.length(), 0);
  EXPECT_EQ((*Prec1)[15].nem, 0);
  // An untouched record starts with an activity of 1, not 0.
  EXPECT_EQ((*Prec0)[50].activity, 1.0f);
}

TEST(Phaserecords, ListsHoldTheirLastEntryAndStopPastIt) {
  Resetphaserecords();
  Solutionphaserecord& r = (*Prec1)[1];
  Sfexpression& e = r.prop[1];
  struct Case {
    const char* list;
    std::function<bool(long)> keeps;
    long last;
  };
  // limnum is probed along its rows and along its columns. dsfdx is sized 14 by 14 before each
  // write, so its row 14 exists. Tdparams is a local array, probed on its own.
  const std::vector<Case> cases = {
      {"non-zero interactions", [&](long i) { return (r.nonzero[i].windex = 7) == 7; }, 91},
      {"end-members", [&](long i) { return (r.ems[i].emname = "py") == "py"; }, 14},
      {"limit rows", [&](long i) { return (r.limnum[i][1] = 3) == 3; }, 8},
      {"limit columns", [&](long i) { return (r.limnum[1][i] = 3) == 3; }, 14},
      {"derivative variables", [&](long i) { r.dsfdx.Size(14, 14); return (r.dsfdx[14][i].nsxterms = 2) == 2; }, 14},
      {"summed terms", [&](long i) { return (e.sxterms[i].factor = 0.5f) == 0.5f; }, 3},
      {"factors", [&](long i) { return (e.sxterms[1].xterms[i].nterms = 4) == 4; }, 3},
      {"variable multiples", [&](long i) { return (e.sxterms[1].xterms[1].multnum[i] = -2) == -2; }, 9},
      {"thermodynamic parameters", [](long i) { Tdparams t; return (t[i] = 1.5f) == 1.5f; }, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    kdtest::Expectlastentry(c.keeps, c.last);
  }
}

}  // namespace
}  // namespace kd
