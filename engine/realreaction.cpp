#include "engine/realreaction.h"

#include <cmath>

#include "io/channels.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/poison.h"
#include "model/kdglobal.h"

namespace kd {

namespace {
// Entries and pivots below this magnitude count as zero.
constexpr float Zero = 1e-5f;

// Elimination rows reach ncols, beyond the component rows, for the test of the
// last diagonal element and the back substitution; those rows stay zero.
using Workmatrix = Arr2<float, 1, Maxworkem, 1, Maxworkem>;
}  // namespace

void Realreaction(const Realcompmatrix& a, int32_t nrows, int32_t ncols, Realcoefficients& nu) {
  if (!Realreactionfound(a, nrows, ncols, nu)) Errorexit("realreaction", "no reaction - WHY", 1);
}

bool Realreactionfound(const Realcompmatrix& a, int32_t nrows, int32_t ncols, Realcoefficients& nu) {
  // One work area serves every call: the elimination looks only at columns
  // 1..ncols of rows 1..max(nrows, ncols), so only those are filled, the rows
  // past the components with zeros.
  static Workmatrix m;
  Poison(m);
  const int32_t rows = nrows > ncols ? nrows : ncols;
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= ncols; ++c) m[r][c] = r <= nrows ? a[r][c] : 0.0f;
  Arr<int32_t, 1, Maxworkem> perm;
  for (int32_t c = 1; c <= ncols; ++c) perm[c] = c;

  for (int32_t i = 1; i <= ncols; ++i) {
    int32_t k = 0, l = 0;
    for (int32_t col = i; col <= ncols && k == 0; ++col)
      for (int32_t row = i; row <= nrows; ++row)
        if (std::fabs(m[row][col]) >= Zero) {
          k = col;
          l = row;
          break;
        }
    if (k == 0) break;
    if (k > i) {
      for (int32_t r = 1; r <= nrows; ++r) {
        const float t = m[r][i];
        m[r][i] = m[r][k];
        m[r][k] = t;
      }
      const int32_t t = perm[i];
      perm[i] = perm[k];
      perm[k] = t;
    }
    if (l > i) {
      for (int32_t c = 1; c <= ncols; ++c) {
        const float t = m[i][c];
        m[i][c] = m[l][c];
        m[l][c] = t;
      }
    }
    for (int32_t r = i + 1; r <= nrows; ++r) {
      if (m[r][i] == 0.0f) continue;
      for (int32_t c = i + 1; c <= ncols; ++c) {
        m[r][c] = m[r][c] - m[i][c] * (1.0f / m[i][i]) * m[r][i];
        if (std::fabs(m[r][c]) < Zero) m[r][c] = 0.0f;
      }
      m[r][i] = 0.0f;
    }
  }

  if (!(nrows == ncols - 1 || std::fabs(m[ncols][ncols]) < Zero)) return false;

  Arr<double, 1, Maxworkem> y;
  for (int32_t r = ncols - 1; r >= 1; --r) {
    if (std::fabs(m[r][r]) < Zero) {
      y[r] = 0.0;
      continue;
    }
    double sum = 0.0;
    for (int32_t c = r + 1; c <= ncols - 1; ++c) sum = sum + static_cast<double>(m[r][c]) * y[c];
    y[r] = (static_cast<double>(m[r][ncols]) - sum) / static_cast<double>(m[r][r]);
  }
  for (int32_t i = 1; i <= Ncv; ++i) nu[i] = 0.0;
  for (int32_t c = 1; c <= ncols - 1; ++c) nu[perm[c]] = y[c];
  nu[perm[ncols]] = -1.0;
  return true;
}

namespace {
// One side of the reaction: the columns whose display value has the sign wanted.
void Addside(const Arr<int64_t, 1, Maxworkem>& shown, const Columnnames& names, int32_t n, bool whole,
             bool products, Str255& text) {
  bool first = true;
  for (int32_t i = 1; i <= n; ++i) {
    if (products ? shown[i] <= 0 : shown[i] >= 0) continue;
    if (!first) Addstr(" + ", 0, text);
    first = false;
    int64_t h = shown[i] < 0 ? -shown[i] : shown[i];
    if (h <= 9) {
      Addstr("0", 0, text);
    } else {
      if (whole) h = Roundtol(static_cast<double>(h) / 10.0);
      if (h != 1) Addint(static_cast<float>(h), 0, text);
    }
    Addstr(names[i], 0, text);
  }
}
}  // namespace

void Reaction2string(const Realcoefficients& nu, const Columnnames& names, int32_t n, Str255& line) {
  float largest = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    const float a = static_cast<float>(std::fabs(nu[i]));
    if (a > largest) largest = a;
  }
  // An all-zero reaction has nothing to show on either side.
  Arr<bool, 1, Maxworkem> notnegligible, significant;
  for (int32_t i = 1; i <= n; ++i) {
    const double ratio = largest > 0.0f ? std::fabs(nu[i]) / static_cast<double>(largest) : 0.0;
    notnegligible[i] = ratio > 1e-7;
    significant[i] = ratio > 0.001;
  }
  float smallest = 10000.0f;
  for (int32_t i = 1; i <= n; ++i) {
    const float a = static_cast<float>(std::fabs(nu[i]));
    if (significant[i] && a < smallest) smallest = a;
  }
  Arr<int64_t, 1, Maxworkem> shown;
  for (int32_t i = 1; i <= n; ++i) {
    if (significant[i])
      shown[i] = Roundtol(10.0 * nu[i] / static_cast<double>(smallest));
    else if (notnegligible[i])
      shown[i] = nu[i] < 0 ? -1 : 1;
    else
      shown[i] = 0;
  }
  bool whole = true;
  for (int32_t i = 1; i <= n && whole; ++i) {
    const float tenth = static_cast<float>(shown[i]) / 10.0f;
    whole = std::fabs(tenth - static_cast<float>(Roundtol(tenth))) < 1e-4f;
  }
  Str255 text;
  Addside(shown, names, n, whole, false, text);
  Addstr(" = ", 0, text);
  Addside(shown, names, n, whole, true, text);
  line = text;
}

}  // namespace kd
