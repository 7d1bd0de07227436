/*
 * Builds pressure-temperature grids from a typed start, increment and count, and writes tables
 * over them to the results file. When Controlio.makeo is set, it also writes brace lists to the
 * plotting-program file. Value decides what one cell holds: G of an end-member, V as a difference
 * quotient of G, or a fluid property. The writers share Wstr for the results line and Ostr for the
 * plot line. Each public writer asks its question first and only then asks for a grid, so each
 * table set gets its own grid; Writelinearised runs Calcre itself and stops when it finds no
 * reactions.
 */
#include "dataset/tablegrids.h"

#include <cstdint>

#include "engine/calcre.h"
#include "engine/fluideos.h"
#include "engine/gem.h"
#include "engine/reactiondg.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/kdglobal.h"
#include "model/units.h"

namespace kd {

namespace {

// The number of increments of one axis; the grid holds Maxgrid values, so
// counts from Maxgrid - 1 up are refused and asked for again.
int32_t Askincrements() {
  int32_t n = 0;
  for (;;) {
    Promptinteger("number of increments", n);
    // Counts up to Maxgrid - 1 are kept, so with the start value an axis has at most Maxgrid
    // points. A negative count is kept too, and leaves the axis empty once one is added.
    if (n < Maxgrid) return n;
    Putstr(0, "too many increments" + Maxstr(Maxgrid - 1), 1, Toscreenlog);
  }
}

// True when every x[1..n] is above zero. NaN fails the test, and n of 0 or less gives true, so an
// empty axis passes.
bool Positive(const Arr<float, 1, Maxgrid>& x, int32_t n) {
  for (int32_t i = 1; i <= n; ++i)
    if (!(x[i] > 0.0f)) return false;
  return true;
}

// What one table shows at (p, t).
enum class Quantity { G, V, H2ofug, Co2fug, H2ovol, Co2vol };

// k is used only by the G and V cases; the fluid cases ignore it and callers pass 0. V is a
// forward difference of G over 0.01 kbar: G of 10.00 at 5 kbar and 10.03 at 5.01 kbar give V =
// 0.03 / 0.01 = 3.
double Value(Quantity q, int32_t k, double p, double t) {
  double g = 0, g2 = 0, v = 0, f = 0;
  switch (q) {
    case Quantity::G:
      Gem(0, k, p, t, 0, 0, 0, g);
      return g;
    case Quantity::V:
      Gem(0, k, p, t, 0, 0, 0, g);
      Gem(0, k, p + 0.01, t, 0, 0, 0, g2);
      return (g2 - g) / 0.01;
    case Quantity::H2ofug:
      H2oprops(p, t, v, f);
      return f;
    case Quantity::Co2fug:
      Co2props(p, t, v, f);
      return f;
    case Quantity::H2ovol:
      H2oprops(p, t, v, f);
      return v;
    case Quantity::Co2vol:
      Co2props(p, t, v, f);
      return v;
  }
  // Reached only for a q outside the enum.
  return 0;
}

// Column widths and decimals of an end-member table: headwidth for each T heading, pwidth for the
// P column, and places and width for each value.
struct Layout {
  int32_t headwidth;
  int32_t pwidth;
  int32_t places;
  int32_t width;
};

// The G and V tables differ only in decimals: 2 for G and 4 for V.
constexpr Layout Endmemberlayout{10, 7, 2, 10};
constexpr Layout Vlayout{10, 7, 4, 10};

// The heading row turns each T from K back into whole degrees Celsius, one per column of
// headwidth, after the kbar and degree-C labels.
void Writeheading(const Ptgrid& grid, int32_t headwidth) {
  Wstr.clear();
  Addstr("kbar", 7, Wstr);
  Addstr(" \xA1" "C", 3, Wstr);
  for (int32_t j = 1; j <= grid.nt; ++j) Addint(grid.t[j] - Celsiuszero, headwidth, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

// "{" name "}" list opening; title first.
template <int N>
void Addlistvalues(const char* opening, const Arr<float, 1, Maxgrid>& x, int32_t n, float shift, int32_t places,
                   Str<N>& line) {
  // The opening replaces whatever the line held before; with n of 0 or less, no closing "};" is
  // added.
  line = opening;
  for (int32_t i = 1; i <= n; ++i) {
    // shift turns K into degrees Celsius for the lt list. Callers pass 0 for P and for the fluid
    // flt list, which therefore stays in K.
    Addreal(x[i] - shift, places, true, 8, line);
    Addstr(i < n ? "," : "};", 0, line);
  }
}

// Both axis lists go out once, before all the end-member tables: P as typed and T in degrees
// Celsius.
void Writegridlists(const Ptgrid& grid) {
  Addlistvalues("lp = {", grid.p, grid.np, 0.0f, 3, Ostr);
  Putstr(1, Ostr, 1, Toplot);
  Addlistvalues("lt = {", grid.t, grid.nt, Celsiuszero, 1, Ostr);
  Putstr(1, Ostr, 1, Toplot);
}

// The G or V tables of every end-member on one grid, with their lists.
void Writeendmembertables(const Ptgrid& grid, Quantity q, const Layout& lay, const char* symbol) {
  // Read once so that the results rows and the plot rows stay in step for the whole call.
  const bool makeo = Controlio.makeo;
  if (makeo) Writegridlists(grid);
  for (int32_t k = 1; k <= Ncv; ++k) {
    Putstr(1, symbol + ("(" + Name[k]) + ")", 2, Toresults);
    // Each end-member opens a {"name", { entry. Its rows close with "},", and the last row closes
    // with "}}};", which ends the row, the matrix and the entry.
    if (makeo) Putstr(1, "{\"" + Name[k] + "\", {", 2, Toplot);
    Writeheading(grid, lay.headwidth);
    for (int32_t i = 1; i <= grid.np; ++i) {
      Wstr.clear();
      if (makeo) Ostr = "    {";
      Addreal(grid.p[i], 1, true, lay.pwidth, Wstr);
      Addstr("   ", 0, Wstr);
      for (int32_t j = 1; j <= grid.nt; ++j) {
        const float x = static_cast<float>(Value(q, k, grid.p[i], grid.t[j]));
        Addreal(x, lay.places, true, lay.width, Wstr);
        if (makeo) {
          Addreal(x, 3, true, 11, Ostr);
          Addstr(j < grid.nt ? "," : (i < grid.np ? "}," : "}}};"), 0, Ostr);
        }
      }
      Putstr(0, Wstr, 1, Toresults);
      if (makeo) Putstr(0, Ostr, 1, Toplot);
    }
  }
}

// A fluid table: title, grid, heading, rows. With fugacitylist the H2O
// fugacity lists go to the plotting-program file, whose row line is written
// after every table row whatever makeo says.
void Writefluidtable(Ptgrid& grid, Quantity q, const char* title, int32_t pwidth, bool fugacitylist) {
  const bool makeo = Controlio.makeo;
  Putstr(1, title, 2, Toresults);
  // The grid is asked for here, so the H2O and CO2 tables under one question each get their own
  // grid.
  Getptgrid(grid);
  Writeheading(grid, 8);
  if (fugacitylist && makeo) {
    Addlistvalues("flp = {", grid.p, grid.np, 0.0f, 3, Ostr);
    Putstr(1, Ostr, 1, Toplot);
    Addlistvalues("flt = {", grid.t, grid.nt, 0.0f, 1, Ostr);
    Putstr(1, Ostr, 2, Toplot);
    // Ostr then starts the rtlnfh2o matrix, so the first row line carries this name before its own
    // "{".
    Ostr = "rtlnfh2o = {";
  }
  for (int32_t i = 1; i <= grid.np; ++i) {
    Wstr.clear();
    Addreal(grid.p[i], 1, true, pwidth, Wstr);
    Addstr("   ", 0, Wstr);
    if (fugacitylist && makeo) Addstr("{", 0, Ostr);
    for (int32_t j = 1; j <= grid.nt; ++j) {
      const float x = static_cast<float>(Value(q, 0, grid.p[i], grid.t[j]));
      Addreal(x, 3, true, 8, Wstr);
      if (fugacitylist && makeo) {
        Addreal(x, 3, true, 8, Ostr);
        // Row separators follow those of the end-member tables, but the last row closes with "}};"
        // because there is no entry wrapper.
        Addstr(j < grid.nt ? "," : (i < grid.np ? "}," : "}};"), 0, Ostr);
      }
    }
    Putstr(0, Wstr, 1, Toresults);
    if (fugacitylist) {
      Putstr(0, Ostr, 1, Toplot);
      // Cleared so that the next row starts fresh; the matrix name went out with row one.
      Ostr.clear();
    }
  }
}

}  // namespace

void Getptgrid(Ptgrid& grid) {
  // The equations of state divide by P and T, so a grid that reaches 0 K or
  // 0 kbar (a start of 0 stands for 25 degrees C or 1 bar) is asked for again.
  for (;;) {
    double t0 = 0, dt = 0;
    Promptreal("start T(\xA1" "C)", t0);
    Promptreal("T increment", dt);
    // An increment of 0 means a single value, so no count is asked for; otherwise n increments
    // give n + 1 values.
    grid.nt = dt == 0 ? 0 : Askincrements();
    grid.nt = grid.nt + 1;
    // Example: start 400, increment 50 and 4 increments give 400 to 600 degrees C in steps of 50,
    // stored in K.
    for (int32_t i = 1; i <= grid.nt; ++i) grid.t[i] = static_cast<float>(((i - 1) * dt + t0) + Celsiuszero);
    // An exact start of 0 sets only the first value to 298 K. The later values still build from 0
    // degrees C, so with increment 100 the second value is 100 degrees C.
    if (t0 == 0 && grid.nt >= 1) grid.t[1] = 298.0f;
    if (Positive(grid.t, grid.nt)) break;
    Putstr(0, "every T must be above -273\xA1" "C : try again", 1, Toscreenlog);
  }

  for (;;) {
    double p0 = 0, dp = 0;
    Promptreal("start P (kbar)", p0);
    Promptreal("P increment", dp);
    grid.np = dp == 0 ? 0 : Askincrements();
    grid.np = grid.np + 1;
    for (int32_t i = 1; i <= grid.np; ++i) grid.p[i] = static_cast<float>((i - 1) * dp + p0);
    // Likewise, 0.001 kbar replaces a P start of 0 in the first value only.
    if (p0 == 0 && grid.np >= 1) grid.p[1] = 0.001f;
    if (Positive(grid.p, grid.np)) break;
    Putstr(0, "every P must be above 0 kbar : try again", 1, Toscreenlog);
  }
}

void Writegtables(Ptgrid& grid) {
  // Each table set is optional; a no answer also skips its grid question.
  if (!Query("G tables")) return;
  Getptgrid(grid);
  Writeendmembertables(grid, Quantity::G, Endmemberlayout, "G");
}

void Writevtables(Ptgrid& grid) {
  if (!Query("V tables")) return;
  Getptgrid(grid);
  Writeendmembertables(grid, Quantity::V, Vlayout, "V");
}

void Writefugacitytables(Ptgrid& grid) {
  if (!Query("H2O and CO2 fugacity tables")) return;
  // Only the H2O table feeds the plot lists.
  Writefluidtable(grid, Quantity::H2ofug, "RT ln f(H2O)", 8, true);
  Writefluidtable(grid, Quantity::Co2fug, "RT ln f(CO2)", 7, false);
}

void Writefluidvolumetables(Ptgrid& grid) {
  if (!Query("H2O and CO2 volume tables")) return;
  Writefluidtable(grid, Quantity::H2ovol, "V(H2O)", 7, false);
  Writefluidtable(grid, Quantity::Co2vol, "V(CO2)", 7, false);
}

void Writelinearised(Ptgrid& grid) {
  if (!Query("linearised reaction thermo")) return;
  bool ok = false;
  // ok is not read; Nr and R, as Calcre leaves them, drive the rest of this method.
  Calcre(ok);
  if (Nr == 0) {
    Putstr(0, "No reactions...", 1, Toresults);
    return;
  }

  Putstr(1, "Reactions", 1, Toresults);
  Wstr = "     ";
  for (int32_t k = 1; k <= Ncv; ++k) Addstr(Name[k], 5, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t r = 1; r <= Nr; ++r) {
    Wstr.clear();
    Addint(static_cast<float>(r), 5, Wstr);
    for (int32_t k = 1; k <= Ncv; ++k) {
      const int32_t coef = (*R)[r][k];
      // A zero coefficient prints as "." so that the reaction matrix stays readable.
      if (coef == 0)
        Addstr(".", 5, Wstr);
      else
        Addint(static_cast<float>(coef), 5, Wstr);
    }
    Putstr(0, Wstr, 1, Toresults);
  }

  Putstr(1, "PT about which thermodynamics linearised", 1, Toscreenlog);
  // Fixedp and Fixedt keep their values after this call; T is typed in degrees Celsius and held in
  // K.
  Promptreal("  P", Fixedp);
  while (!(Fixedp > 0)) Promptreal("P must be above 0 kbar : try again:   P", Fixedp);
  Promptreal("  T\xA1" "C", Fixedt);
  Fixedt = Fixedt + Celsiuszero;
  // The test comes after the conversion, so a typed T that converts to 0 K or below is asked for
  // again.
  while (!(Fixedt > 0)) {
    Promptreal("T must be above -273\xA1" "C : try again:   T\xA1" "C", Fixedt);
    Fixedt = Fixedt + Celsiuszero;
  }

  Putstr(1, "Thermodynamics of reactions (delta G^0 = a + bT + cP)", 1, Toresults);
  Putstr(0, "(a, b and c includes fluid fugacities", 1, Toresults);
  Wstr = "    ";
  Addstr("a", 10, Wstr);
  Addstr("b", 10, Wstr);
  Addstr("c", 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  double dv = 0, dgdt = 0, dg = 0;
  for (int32_t r = 1; r <= Nr; ++r) {
    Calcdg0(r, Fixedp, Fixedt, 0, 0, 0, dv, dgdt, dg);
    Wstr.clear();
    Addint(static_cast<float>(r), -4, Wstr);
    // a is the intercept of the tangent plane at the fixed point. With dg = -10, dgdt = 0.02 and
    // dv = 1 at 873 K and 5 kbar, a = -10 - 17.46 - 5 = -32.46.
    Addreal(static_cast<float>(dg - dgdt * Fixedt - dv * Fixedp), 4, false, 10, Wstr);
    Addreal(static_cast<float>(dgdt), 5, true, 10, Wstr);
    Addreal(static_cast<float>(dv), 3, true, 10, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }

  Putstr(1, "error matrix for linearisation", 1, Toscreenlog);
  int32_t chosen = 0;
  for (;;) {
    int32_t k = 0;
    Promptinteger("which reaction", k);
    // Any number outside 1..Nr ends the error tables.
    if (k < 1 || k > Nr) return;
    chosen = chosen + 1;
    // The grid is asked for only with the first reaction chosen, and is reused for the rest.
    if (chosen == 1) Getptgrid(grid);
    Calcdg0(k, Fixedp, Fixedt, 0, 0, 0, dv, dgdt, dg);
    const double c = dv;
    const double b = dgdt;
    const double a = dg - Fixedt * b - Fixedp * c;

    Wstr = "        ";
    for (int32_t j = 1; j <= grid.nt; ++j) Addreal(grid.t[j] - Celsiuszero, 2, true, 8, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    for (int32_t i = 1; i <= grid.np; ++i) {
      Wstr.clear();
      Addreal(grid.p[i], 2, true, 8, Wstr);
      for (int32_t j = 1; j <= grid.nt; ++j) {
        Calcdg0(k, grid.p[i], grid.t[j], 0, 0, 0, dv, dgdt, dg);
        // Each cell is the computed delta G minus its linear estimate, which is zero at the fixed
        // P and T themselves.
        Addreal(static_cast<float>(dg - ((grid.t[j] * b + a) + grid.p[i] * c)), 2, true, 8, Wstr);
      }
      Putstr(0, Wstr, 1, Toresults);
    }
    Putstr(0, "", 2, Toresults);

    // The same grid follows as brace lists, with T here in K, and then the delta G rows, each
    // closed by "},".
    Wstr = "{";
    for (int32_t i = 1; i <= grid.np; ++i) {
      Addreal(grid.p[i], 2, true, 8, Wstr);
      if (i < grid.np) Addstr(",", 0, Wstr);
    }
    Addstr("};", 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    Wstr = "{";
    for (int32_t j = 1; j <= grid.nt; ++j) {
      Addreal(grid.t[j], 2, true, 8, Wstr);
      if (j < grid.nt) Addstr(",", 0, Wstr);
    }
    Addstr("};", 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    for (int32_t i = 1; i <= grid.np; ++i) {
      Wstr = "{";
      for (int32_t j = 1; j <= grid.nt; ++j) {
        Calcdg0(k, grid.p[i], grid.t[j], 0, 0, 0, dv, dgdt, dg);
        Addreal(static_cast<float>(dg), 4, true, 10, Wstr);
        if (j < grid.nt) Addstr(",", 0, Wstr);
      }
      Addstr("},", 0, Wstr);
      Putstr(0, Wstr, 1, Toresults);
    }
  }
}

}  // namespace kd
