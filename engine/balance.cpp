/*
 * Calcr turns one chosen set of end-members into a balanced reaction with whole-number
 * coefficients. Calca builds the composition matrix of the chosen end-members in the subset's
 * components, with p mapping columns to end-members. Eliminate reduces it by fraction-free
 * elimination, swapping columns in p as it pivots. Backsubstitute reads the coefficients off the
 * reduced matrix, and Balanceprojected adds the end-members in excess. Check and Reverse then
 * verify the reaction and fix its sign. The reaction is stored as row Nr of R with its phase set
 * in Rbit, and the calculation mode decides whether it stays or is removed again.
 */
#include "engine/balance.h"

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "control/controlrecords.h"
#include "engine/exclusions.h"
#include "engine/subsets.h"
#include "engine/windowtests.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/platform.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// Entries below this count as zero in the pivot and consistency tests.
constexpr double Zerotol = 1e-5;
// Degrees to radians, as the straightness test has it.
constexpr double Radian = 0.01745;

// For an integer argument this holds exactly when x is not 0.
bool Nonzero(int64_t x) { return std::fabs(static_cast<double>(x)) >= Zerotol; }

int64_t Mul(int64_t a, int64_t b) { return Checkedmul(a, b, "calcr"); }
int64_t Sub(int64_t a, int64_t b) { return Checkedsub(a, b, "calcr"); }
// The sum is formed as a minus (0 minus b), so both steps go through Checkedsub with the label
// calcr.
int64_t Add(int64_t a, int64_t b) { return Checkedsub(a, Checkedsub(0, b, "calcr"), "calcr"); }

// One row per component of the subset and one more: the elimination looks at
// the diagonal entry one row past the last component, which must read 0.
using Balancematrix = Arr<Int64vector, 1, Maxcomp + 1>;
using Columnlist = Arr<int32_t, 1, Maxworkem>;

std::string Field8(std::string_view text) {
  std::string s(text);
  // Right-aligns in 8 characters: "ab" gets six leading spaces, and text of 8 or more characters
  // is returned whole.
  return s.size() < 8 ? std::string(8 - s.size(), ' ') + s : s;
}

// The chosen end-members do not number Rankc + 1: the counts and the subset
// are shown and the run stops.
[[noreturn]] void Wrongphases(int32_t rows, int32_t k, int32_t cols, Componentflags& components,
                              Endmemberflags& usable, Endmemberflags& chosen) {
  Wstr.clear();
  Addstr("ix = " + Int2str(static_cast<float>(rows)) + ", no = " + Int2str(static_cast<float>(k)) +
             ", iy = " + Int2str(static_cast<float>(cols)) + ", rankc+1 = " + Int2str(static_cast<float>(Rankc + 1)),
         0, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t c = 1; c <= Nu; ++c) {
    Wstr.clear();
    // Components outside the subset are indented by five spaces, so the subset's names stand out
    // at the left.
    if (!components[c]) Addstr("     ", 0, Wstr);
    Addstr(Compname[c], -5, Wstr);
    Putstr(c == Nu ? 1 : 0, Wstr, 1, Toresults);
  }
  for (int32_t j = 1; j <= Nne; ++j) {
    Wstr.clear();
    // End-members not chosen are indented, chosen ones are padded after the name, and usable ones
    // also get a star.
    if (!chosen[j]) Addstr("     ", 0, Wstr);
    Addstr(Name[j], -8, Wstr);
    if (chosen[j]) Addstr("     ", 0, Wstr);
    if (usable[j]) Addstr("*", 4, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  Errorexit("calca", "wrong no of phases ", 1);
}

// The compositions of the chosen end-members in the subset's components, each
// row divided by its gcd; p[m] := the end-member of column m.
void Calca(int32_t k, Componentflags& components, Endmemberflags& usable, Endmemberflags& chosen,
           Balancematrix& a, Columnlist& p) {
  const Cblock& c = *C;
  int32_t rows = 0, cols = 0;
  // rows counts only the flagged components, and cols restarts for each row, so every row lists
  // the chosen end-members in index order.
  for (int32_t i = 1; i <= Nu; ++i) {
    if (!components[i]) continue;
    ++rows;
    cols = 0;
    for (int32_t j = 1; j <= Nne; ++j)
      if (chosen[j]) a[rows][++cols] = c[i][j];
    // Dividing by the row's gcd keeps the numbers small, e.g. 2, 4, 6 becomes 1, 2, 3; a gcd of 0
    // is skipped so that no division by zero occurs.
    const int64_t g = Vectorgcd(a[rows], cols);
    if (g != 0)
      for (int32_t m = 1; m <= cols; ++m) a[rows][m] = a[rows][m] / g;
  }
  cols = 0;
  for (int32_t j = 1; j <= Nne; ++j)
    if (chosen[j]) p[++cols] = j;
  if (rows != k)
    Errorexit("calca", "wrong no of components " + Int2str(static_cast<float>(rows)) + " " +
                           Int2str(static_cast<float>(k)), 1);
  // One reaction needs exactly Rankc + 1 end-members; any other count stops the run with the
  // listing.
  if (cols != Rankc + 1) Wrongphases(rows, k, cols, components, usable, chosen);
}

// Fraction-free elimination of a[1..k, 1..Rankc + 1]; it stops at the first
// step without a pivot.
void Eliminate(int32_t k, Balancematrix& a, Columnlist& p) {
  const int32_t last = Rankc + 1;
  for (int32_t i = 1; i <= last; ++i) {
    int32_t r = 0, c = 0;
    if (a[i][i] != 0) {
      r = i;
      c = i;
    } else {
      // Searches column by column from i, and within each column rows i to k, taking the first
      // nonzero entry; when i is past k the search is empty.
      for (int32_t col = i; col <= last && c == 0; ++col)
        for (int32_t row = i; row <= k && c == 0; ++row)
          if (Nonzero(a[row][col])) {
            r = row;
            c = col;
          }
    }
    // No pivot is left, so the remaining block is zero; Calcr judges the outcome by the entry at
    // Rankc + 1, Rankc + 1.
    if (c == 0) return;
    if (c > i) {
      // A column swap runs over all rows, and p is swapped with it so that every column still
      // names its end-member.
      for (int32_t row = 1; row <= k; ++row) std::swap(a[row][c], a[row][i]);
      std::swap(p[c], p[i]);
    }
    if (r > i)
      for (int32_t col = i; col <= last; ++col) std::swap(a[r][col], a[i][col]);

    Int64vector segment;
    const int32_t n = last - i + 1;
    for (int32_t m = 1; m <= n; ++m) segment[m] = a[i][i + m - 1];
    // The pivot row is divided by the gcd of its remaining entries, e.g. 4, 6, 2 becomes 2, 3, 1,
    // which slows the growth of the numbers.
    const int64_t g = Vectorgcd(segment, n);
    for (int32_t col = i; col <= last; ++col) a[i][col] = a[i][col] / g;

    const int64_t pivot = a[i][i];
    // Each lower row becomes mine × row s − theirs × row i, which cancels column i: pivot 4 and
    // entry 6 give h = 2, mine = 2 and theirs = 3, and 2×6 − 3×4 = 0. Column i itself is not
    // written back, because it is not read again.
    for (int32_t s = i + 1; s <= k; ++s) {
      if (a[s][i] == 0) continue;
      const int64_t h = Gcd(pivot, a[s][i]);
      const int64_t mine = pivot / h, theirs = a[s][i] / h;
      for (int32_t col = i + 1; col <= last; ++col) a[s][col] = Sub(Mul(mine, a[s][col]), Mul(theirs, a[i][col]));
    }
  }
}

// nu := the reaction of the eliminated set, the end-member of the last
// column with coefficient -L.
void Backsubstitute(Balancematrix& a, const Columnlist& p, Int64vector& nu) {
  const int32_t last = Rankc + 1;
  Int64vector num, den;
  // With the last column as the right-hand side, row i gives coefficient i as num/den =
  // a[i][last]/a[i][i], reduced, with the sign moved onto num so that den is positive. A zero
  // diagonal gives 0.
  for (int32_t i = Rankc; i >= 1; --i) {
    if (a[i][i] == 0) {
      num[i] = 0;
      den[i] = 1;
    } else {
      const int64_t g = Gcd(a[i][i], a[i][last]);
      num[i] = a[i][last] / g;
      den[i] = a[i][i] / g;
      if (a[i][i] < 0) {
        num[i] = -num[i];
        den[i] = -den[i];
      }
    }
    // The solved coefficient is removed from every row above while the rows stay integers. Entry 6
    // and value 5/4 give g = 2 and m = 2, so the right-hand side becomes 2 × rhs − 5 × 3, and the
    // row's other entries are scaled by m.
    for (int32_t s = 1; s <= i - 1; ++s) {
      const int64_t g = Gcd(a[s][i], den[i]);
      const int64_t m = den[i] / g;
      a[s][last] = Sub(Mul(m, a[s][last]), Mul(num[i], a[s][i] / g));
      if (m > 1)
        for (int32_t j = s; j <= Rankc; ++j)
          if (j != i) a[s][j] = Mul(m, a[s][j]);
    }
  }
  // l, the lcm of the denominators, makes every coefficient whole: denominators 2 and 3 give l =
  // 6. The end-member of the last column gets −l, because its column was the right-hand side.
  const int64_t l = Vectorlcm(den, Rankc);
  // Every slot is cleared, so end-members outside the set, including those in excess, read 0.
  for (int32_t j = 1; j <= Maxworkem; ++j) nu[j] = 0;
  for (int32_t i = 1; i <= Rankc; ++i) nu[p[i]] = Mul(num[i], l / den[i]);
  nu[p[last]] = Sub(0, l);
}

// The end-members in excess balance the projected components: end-member
// Nne + n carries component Nu + n alone.
void Balanceprojected(Int64vector& nu) {
  const int32_t nproj = Nuv - Nu;
  const Cblock& c = *C;
  Int64vector num, den;
  for (int32_t i = Nu + 1; i <= Nuv; ++i) {
    int64_t s = 0;
    // nu is still 0 for the end-members in excess here, so s is the projected component's amount
    // in the reaction among the ordinary end-members.
    for (int32_t j = 1; j <= Ncv; ++j) s = Add(s, Mul(c[i][j], nu[j]));
    const int64_t g = Gcd(s, Compdiv[i]);
    num[i - Nu] = s / g;
    den[i - Nu] = Compdiv[i] / g;
  }
  // The ordinary coefficients are scaled by the lcm so that each excess coefficient is whole. For
  // example, s = 3 with Compdiv 2 gives num 3 and den 2, so l = 2, the ordinary coefficients
  // double, and the excess end-member gets −3.
  const int64_t l = Vectorlcm(den, nproj);
  if (l > 1)
    for (int32_t j = 1; j <= Nne; ++j) nu[j] = Mul(l, nu[j]);
  for (int32_t n = 1; n <= nproj; ++n) nu[Nne + n] = Sub(0, Mul(l / den[n], num[n]));
}

// An unbalanced reaction can only come from a fault: the set, the
// compositions and the subset go to standard output before the run stops.
void Check(const Int64vector& nu, const Componentflags& components, const Endmemberflags& chosen) {
  const Cblock& c = *C;
  bool balanced = true;
  // Every component, projected ones included, must sum to 0 over all Ncv end-members; the first
  // nonzero sum ends the test.
  for (int32_t i = 1; i <= Nuv && balanced; ++i) {
    int64_t s = 0;
    for (int32_t j = 1; j <= Ncv; ++j) s = Add(s, Mul(c[i][j], nu[j]));
    balanced = s == 0;
  }
  if (balanced) return;
  std::ostream& out = platform::Output();
  const std::string bullet = "\xA5";
  out << "\n\n";
  for (int32_t j = 1; j <= Nne; ++j)
    if (chosen[j]) out << Field8(Name[j].view()) << Field8(std::to_string(nu[j])) << "\n";
  out << "\n" << std::string(8, ' ');
  for (int32_t i = 1; i <= Nuv; ++i) out << Field8(Compname[i].view());
  out << "\n";
  for (int32_t j = 1; j <= Ncv; ++j) {
    out << Field8(Name[j].view());
    for (int32_t i = 1; i <= Nuv; ++i) out << Field8(std::to_string(c[i][j]));
    if (chosen[j]) out << " " << bullet;
    out << "\n";
  }
  out << std::string(8, ' ');
  for (int32_t i = 1; i <= Nuv; ++i) out << (i <= Nu && components[i] ? Field8(bullet) : std::string(8, ' '));
  out << "\n\n";
  // The listing goes out before the question, and the run stops in either case.
  Query("in check");
  Errorexit("check", "unbalanced", 1);
}

// The fluid is written as produced.
void Reverse(Int64vector& nu) {
  int64_t f = 0;
  // A position of 0 means that fluid species is absent. When H2O and CO2 together have a negative
  // coefficient, the whole reaction is negated: a net −2 becomes +2.
  if (H2opos > 0) f = nu[H2opos];
  if (Co2pos > 0) f = Add(f, nu[Co2pos]);
  if (f < 0)
    for (int32_t j = 1; j <= Ncv; ++j) nu[j] = Sub(0, nu[j]);
}

}  // namespace

void Calcdel() {
  // In the solver's mode the sum is left at 0 and no activities are read.
  if (Calcmode == Calcphasediagram) {
    Alnk[Nr] = 0.0;
    return;
  }
  double sum = 0.0;
  for (int32_t j = 1; j <= Ncv; ++j) {
    const int32_t nu = (*R)[Nr][j];
    if (nu == 0) continue;
    // ln of a zero or negative activity would carry a non-number into Alnk.
    if (Activity[j] <= 0) Errorexit("calcdel", "activity of " + Name[j] + " not above 0", 0);
    sum = sum + nu * std::log(Activity[j]);
  }
  Alnk[Nr] = sum;
}

bool Straightenough(double s1, double s2) {
  // a is compared with Dangle × range × Radian. The range is the T span divided by 25 when
  // averaging over T, and the P span otherwise. For example, Dangle 10 and a P span of 2 give a
  // limit of 0.349. Because the test is written as not greater, a non-number a counts as straight
  // enough.
  const double a = std::fabs(25 * (s1 - s2) / (1 - 625 * s1 * s2));
  const double range = Avmode == Averagingt ? (Thigh - Tlow) / 25 : Phigh - Plow;
  return !(a > Dangle * range * Radian);
}

void Calcr(int32_t k, Componentflags& components, Endmemberflags& usable, Endmemberflags& chosen) {
  Balancematrix a;
  Columnlist p;
  Calca(k, components, usable, chosen, a, p);
  Eliminate(k, a, p);
  // A nonzero entry here means the chosen set is independent in the subset and has no reaction.
  // This case is tested only when k differs from Rankc, and the run stops.
  if (k != Rankc && Nonzero(a[Rankc + 1][Rankc + 1])) {
    Pstr.clear();
    Addstr("   no =" + Int2str(static_cast<float>(k)) + ",  nmax =" + Int2str(static_cast<float>(Nmax)) +
               ", rank =" + Int2str(static_cast<float>(Rankc)),
           0, Pstr);
    Putstr(1, Pstr, 1, Toscreenlog);
    Errorexit("re", "no reaction - WHY", 1);
  }
  Int64vector nu;
  Backsubstitute(a, p, nu);
  // Projected components exist only when Nuv exceeds Nu.
  if (Nu < Nuv) Balanceprojected(nu);
  Check(nu, components, chosen);
  Reverse(nu);

  ++Nr;
  for (int32_t j = 1; j <= Ncv; ++j) (*R)[Nr][j] = Li2i(nu[j]);
  // chosen is reduced to the end-members with a nonzero coefficient. Their set goes to Rbit only
  // while Rbit has room.
  for (int32_t j = 1; j <= Nne; ++j) chosen[j] = std::fabs(static_cast<double>(nu[j])) > Zerotol;
  const Phaseset2 set = Chosenset(chosen);
  if (Nrbit < Maxrbit) Rbit[++Nrbit] = set;
  // Average PT and the solver compute the sum later, and only for a reaction they keep.
  if (Calcmode != Calcaveragept && Calcmode != Calcphasediagram) Calcdel();

  Cornerflags corner;
  switch (Calcmode) {
    case Calctable:
      break;
    case Calcreactions:
    case Calcendmemberstage:
      // Inside the window the reaction stays with mark X. Outside it, the end-member stage, or a
      // run that is not keeping every reaction, learns an exclusion through Buildexa, which also
      // removes the reaction. Otherwise the reaction is simply removed with mark +.
      if (Inptxwindow(Nr, corner)) {
        Writemark('X');
      } else if (Calcmode == Calcendmemberstage || !Doallreactions) {
        Buildexa(nu, corner);
      } else {
        --Nr;
        --Nrbit;
        Writemark('+');
      }
      break;
    case Calcaveragept: {
      char mark;
      // '-' means the reaction is not new, '0' that it misses the window, ':' that it bends too
      // much, and only 'X' keeps it and counts it in Lnr.
      if (!Newindr()) {
        mark = '-';
      } else {
        Calcdel();
        double s1, s2;
        if (!Inavwindow(s1, s2))
          mark = '0';
        else
          mark = Straightenough(s1, s2) ? 'X' : ':';
      }
      if (mark == 'X')
        ++Lnr;
      else
        --Nr;
      Writemark(mark);
      break;
    }
    case Calcphasediagram:
      // The solver keeps only new reactions, counting each in Lnr with its ln-activity sum.
      if (!Newindr()) {
        --Nr;
      } else {
        ++Lnr;
        Calcdel();
      }
      break;
  }
}

}  // namespace kd
