/*
 * Prints the curve table of every reaction over the grid of the other variable. Solvereaction
 * solves each reaction's two roots at each grid value into V1table and V2table in the widened
 * window. Each reaction then gives two rows of calculated P or T in the shown columns, followed by
 * uncertainty cells re-solved in the user's window at one column near a chosen grid value. All
 * lines are built before any is written, so column widths can follow the widest text. Wstr is the
 * shared line buffer: each writer fills it, and Putstr sends it to Toresults.
 */
#include "ptx/curvetable.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "control/fluidsetup.h"
#include "control/tablecells.h"
#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/rootfinder.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/units.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"

namespace kd {

namespace {

// The printed table shows at most this many grid columns besides the last.
constexpr int32_t Columnsteps = 12;
// Width of the reaction number and of the header's label.
constexpr int32_t Labelwidth = 6;
// A temperature uncertainty that reaches this prints as "+".
constexpr double Largestsdt = 2147483647.0;

// Values beyond these are the root finder's marks 1e21.
constexpr double Markabove = 1e10;

// Being [[noreturn]] lets functions such as Gridcount end a switch on Stop without a return.
[[noreturn]] void Stop(const char* what) { Errorexit("ptxtable", what, 1); }


// The number of values of the grid list of the other variable.
int32_t Gridcount() {
  // The list is chosen by Othervariable alone, not by Diagrammode.
  switch (Othervariable) {
    case Gridp: return Nlp;
    case Gridt: return Nlt;
    case Gridx: return Nlx;
    case Grida: return Nllna;
    default: Stop("othervariable");
  }
}

// Column j of n is printed.
bool Showncolumn(int32_t j, int32_t n) {
  if (n <= Columnsteps) return true;
  // For n = 30 the step is 30/12 + 1 = 3, so columns 1, 4, …, 28 and the last, 30, are shown; n ≤
  // 12 shows every column.
  const int32_t step = n / Columnsteps + (n % Columnsteps != 0 ? 1 : 0);
  return (j - 1) % step == 0 || j == n;
}

// The decimals that a value of variable v (an Othervariable value; Solvedp and
// Solvedt are Gridp and Gridt) adds to the cell width; the callers have checked v.
int32_t Extradigits(int32_t v) {
  switch (v) {
    case Gridp: return Pprecision - 1;
    // Tprecision 0 adds nothing; Tprecision 1 adds 2.
    case Gridt: return Tprecision != 0 ? Tprecision + 1 : 0;
    case Gridx: return Xco2precision - 2;
    default: return Lnaprecision;
  }
}

int32_t Cellwidth() {
  if (Calcvariable != Solvedp && Calcvariable != Solvedt) Stop("unknown calcvariable");
  const int32_t dc = Extradigits(Calcvariable);
  const int32_t dg = Extradigits(Othervariable);
  // The base width is 5 plus the larger of the two extras; dc = 2 and dg = 0 give 7. Columnwidths
  // only ever widens from this value.
  return 5 + (dc > dg ? dc : dg);
}

// The conditions of grid value j, and whether the reaction is solved for P
// there (for T otherwise).
void Gridconditions(int32_t j, double& p, double& t, double& xco2, double& xh2o, double& lna, bool& forp) {
  // These checks repeat those of Setiptx because Setgridptx makes none.
  if (static_cast<uint32_t>(Diagrammode) > Diagramta) Stop("unknown diagrammode");
  if (Diagrammode == Diagrampt && Calcvariable != Solvedp && Calcvariable != Solvedt) Stop("unknown calcvariable");
  forp = Solvesforp();
  // The calculated slot gets only Fixedp or Fixedt; callers use just the coordinate that is not
  // solved for (t when forp, p otherwise).
  Setgridptx(j, forp ? Fixedp : Fixedt, p, t, xco2, xh2o, lna);
}

// One printed line of the curve table: the reaction number or label in front,
// then the texts of its cells, each to be right-justified in its column.
struct Tableline {
  // Cells follow the shown grid columns, then any uncertainty cells; a row whose uncertainty
  // column is 0 is shorter.
  Str255 lead;
  std::vector<Str255> cells;
};

// One cell of the calculated variable: a pressure, or a temperature in K shown in degrees.
Str255 Calccell(float v) {
  Str255 text;
  if (Calcvariable == Solvedp)
    Writep(v, 0, text);
  else
    Writet(static_cast<float>(Celsius(v)), 0, text);
  return text;
}

// Each column is as wide as the table's cell width, and wider where a cell of
// it would otherwise touch the cell before it.
std::vector<int32_t> Columnwidths(const std::vector<Tableline>& lines, int32_t w) {
  std::vector<int32_t> widths;
  for (const Tableline& line : lines) {
    // Lines differ in cell count, so the vector grows to the longest line, and new columns start
    // at w.
    if (widths.size() < line.cells.size()) widths.resize(line.cells.size(), w);
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      const std::string_view text = line.cells[c].view();
      const auto first = text.find_first_not_of(' ');
      if (first == std::string_view::npos) continue;
      const auto last = text.find_last_not_of(' ');
      // The trimmed text's length plus one space: "  1234.5" needs 7. Blank cells are skipped, so
      // they never widen a column.
      const int32_t needed = static_cast<int32_t>(last - first + 1) + 1;
      if (needed > widths[c]) widths[c] = needed;
    }
  }
  return widths;
}

void Writeline(const Tableline& line, const std::vector<int32_t>& widths) {
  // Each line replaces Wstr, so the caller must Putstr it before the next Writeline.
  Wstr = line.lead;
  for (std::size_t c = 0; c < line.cells.size(); ++c) Addstr(line.cells[c], widths[c], Wstr);
}

void Titleline() {
  Wstr.clear();
  if (Calcvariable == Solvedt) {
    Addstr(Runname.empty() ? Str255("Temperatures") : Str255("Temperatures for " + Runname), 0, Wstr);
    Addstr(" in the range ", 0, Wstr);
    Addint(static_cast<float>(Celsius(Tlow)), 0, Wstr);
    Addstr(" <-> ", 0, Wstr);
    Addint(static_cast<float>(Celsius(Thigh)), 0, Wstr);
    Addstr("\xA1" "C;  ", 0, Wstr);
  } else if (Calcvariable == Solvedp) {
    Addstr(Runname.empty() ? Str255("Prsessures") : Str255("Pressures for " + Runname), 0, Wstr);
    Addstr(" in the range ", 0, Wstr);
    Addreal(static_cast<float>(Plow), 1, true, 0, Wstr);
    Addstr(" <-> ", 0, Wstr);
    Addreal(static_cast<float>(Phigh), 1, true, 0, Wstr);
    Addstr("kbar;  ", 0, Wstr);
  } else {
    Stop("unknown calcvariable");
  }
  // Type 0 describes the fluid instead; P-x and P-a diagrams name the fixed T, and T-x and T-a
  // diagrams the fixed P.
  switch (Diagrammode) {
    case Diagrampt:
      Fluidstring(Wstr);
      break;
    case Diagrampx:
    case Diagrampa:
      Addstr("for T = ", 0, Wstr);
      Addint(static_cast<float>(Celsius(Fixedt)), 0, Wstr);
      Addstr("\xA1" "C", 0, Wstr);
      break;
    case Diagramtx:
    case Diagramta:
      Addstr("for P = ", 0, Wstr);
      Addreal(static_cast<float>(Fixedp), 1, true, 0, Wstr);
      Addstr(" kbar", 0, Wstr);
      break;
    default:
      Stop("unknown diagrammode");
  }
  Putstr(1, Wstr, 1, Toresults);
}

// A value with as many decimals as it needs.
void Exactreal(float x) { Addreal(x, Nplaces(x, true, 0), true, 0, Wstr); }

void Uncertaintyline() {
  Wstr.clear();
  // P and T grids name Fixedp or Fixedt; x(CO2) and activity grids name the midpoint of the user's
  // window.
  switch (Othervariable) {
    case Gridt:
      Addstr("uncertainties at or near ", 0, Wstr);
      Addint(static_cast<float>(Celsius(Fixedt)), 0, Wstr);
      Addstr("\xA1" "C ", 0, Wstr);
      break;
    case Gridp:
      Addstr("uncertainties at or near ", 0, Wstr);
      Addreal(static_cast<float>(Fixedp), 1, true, 0, Wstr);
      Addstr(" kbars ", 0, Wstr);
      break;
    case Gridx:
      Addstr("uncertainties at or near x(CO2) = ", 0, Wstr);
      Exactreal(static_cast<float>((Xco2low + Xco2high) / 2));
      break;
    case Grida:
      // With Lnanotln set, the activity itself and the Alow..Ahigh window are shown; otherwise ln
      // a, or log a when Logconv > 2.
      if (Lnanotln) {
        Addstr("uncertainties at or near a(" + Lnanamep + ") ", 0, Wstr);
        Exactreal(static_cast<float>((Alow + Ahigh) / 2));
      } else {
        Addstr(Logconv > 2 ? "uncertainties at or near log a(" : "uncertainties at or near ln a(", 0, Wstr);
        Addstr(Lnanamep + ") ", 0, Wstr);
        Exactreal(static_cast<float>((Lnalow + Lnahigh) / 2));
      }
      break;
    default:
      Stop("othervariable");
  }
  Putstr(0, Wstr, 1, Toresults);
}

Tableline Columnheader(int32_t n) {
  Tableline line;
  // Each call appends an empty cell and returns it to be written into.
  auto cell = [&line]() -> Str255& { return line.cells.emplace_back(); };
  const char* sdlabel = "sdT";
  switch (Othervariable) {
    case Gridt:
      Addstr("P(kbar)", -Labelwidth, line.lead);
      for (int32_t j = 1; j <= n; ++j)
        if (Showncolumn(j, n)) Writet(static_cast<float>(Celsius(Lt[j])), 0, cell());
      break;
    case Gridp:
      Addstr("T\xA1" "C", -Labelwidth, line.lead);
      for (int32_t j = 1; j <= n; ++j)
        if (Showncolumn(j, n)) Writep(Lp[j], 0, cell());
      break;
    case Gridx:
      Addstr("x(CO2)", -Labelwidth, line.lead);
      for (int32_t j = 1; j <= n; ++j)
        if (Showncolumn(j, n)) Writexco2(Lxco2[j], 0, 0, cell());
      if (Diagrammode == Diagrampx) sdlabel = "sdP";
      break;
    case Grida:
      if (Lnanotln) {
        Addstr("a", -Labelwidth, line.lead);
        for (int32_t j = 1; j <= n; ++j)
          if (Showncolumn(j, n)) Addreal(static_cast<float>(std::exp(static_cast<double>(Llna[j]))), Lnaprecision, true, 0, cell());
      } else {
        Addstr(Logconv > 2 ? "log a" : "ln a", -Labelwidth, line.lead);
        for (int32_t j = 1; j <= n; ++j)
          if (Showncolumn(j, n)) Addreal(Llna[j], Nplaces(Llna[j], true, 0), true, 0, cell());
      }
      if (Diagrammode == Diagrampa) sdlabel = "sdP";
      break;
    default:
      Stop("othervariable");
  }
  // P and T grids get both sdT and sdP columns, matching the two cells Uncertaintycells writes
  // there. Other grids get one: sdP in P-x and P-a diagrams, sdT otherwise.
  if (Othervariable == Gridp || Othervariable == Gridt) {
    cell() = "sdT";
    cell() = "sdP";
  } else {
    cell() = sdlabel;
  }
  return line;
}

// The grid index of the uncertainty point: the first that reaches the chosen
// value, else the last.
int32_t Uncertaintypoint(int32_t n) {
  const Valuelist* list = nullptr;
  double chosen = 0;
  switch (Othervariable) {
    case Gridt:
      list = &Lt;
      chosen = Fixedt;
      break;
    case Gridp:
      list = &Lp;
      chosen = Fixedp;
      break;
    case Gridx:
      list = &Lxco2;
      break;
    case Grida:
      list = &Llna;
      break;
    default:
      Stop("othervariable");
  }
  // For x and activity grids the chosen value is grid value n/2; the early return for n = 1 avoids
  // reading index 0. For n = 7, the chosen value is list[3].
  if (Othervariable >= Gridx) {
    if (n == 1) return 1;
    chosen = (*list)[n / 2];
  }
  // With Lt = 400, 500, 600 and Fixedt = 550, the result is 3; a chosen value above every entry
  // gives n.
  for (int32_t j = 1; j <= n; ++j)
    if ((*list)[j] >= chosen) return j;
  return n;
}

// The uncertainty cells of row k from the table v (V1table for the first row,
// V2table for the second), solved again in the user's window.
void Uncertaintycells(const Vtableblock& v, int32_t k, int32_t m, int32_t n, std::vector<Str255>& cells) {
  auto cell = [&cells]() -> Str255& { return cells.emplace_back(); };
  // Column 0 means no root of the row is in the window, so the row gets no uncertainty cells.
  const int32_t col = Uncertaintycolumn(v, k, m, n);
  if (col == 0) return;
  double p, t, xco2, xh2o, lna;
  bool forp = false;
  Gridconditions(col, p, t, xco2, xh2o, lna, forp);
  Calcvarlna(t, xco2, xh2o);
  double z1, z2, sigma1, sigma2, slope1 = 0, slope2 = 0;
  // Solvereaction has restored the user's window by now, so these roots and sigmas belong to that
  // window.
  if (forp)
    Pfixedt(k, t, xco2, xh2o, lna, z1, z2, sigma1, sigma2, slope1, slope2);
  else
    Tfixedp(k, p, xco2, xh2o, lna, z1, z2, sigma1, sigma2, slope1, slope2);
  const bool in1 = Inrange(z1, Ptmode), in2 = Inrange(z2, Ptmode);
  if (!in1 && !in2) return;
  const double tabled = v[k][col];
  // When both roots are in the window, the one nearer the tabled value wins, and a tie goes to z2.
  // With tabled 5.0, z1 = 4.2 and z2 = 5.1, z2 is used.
  const bool first = in1 && (!in2 || std::fabs(z1 - tabled) < std::fabs(z2 - tabled));
  const double z = first ? z1 : z2;
  const double sigma = first ? sigma1 : sigma2;
  double dv, dgdt, dg;
  if (Calcvariable == Solvedp) {
    if (Othervariable == Gridt) {
      Calcdmu(k, z, Lt[col], Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
      // sdT is |sigma·dv/dgdt|; "+" is written when that would exceed 1000, which also covers dgdt
      // = 0 with sigma·dv nonzero.
      if (std::fabs(dgdt * 1000) < std::fabs(sigma * dv))
        cell() = "+";
      else
        Addint(static_cast<float>(std::fabs(sigma * dv / dgdt)), 0, cell());
    }
    // sdP is printed with 2 decimals for every P-solved row.
    Addreal(static_cast<float>(std::fabs(sigma)), 2, true, 0, cell());
  } else if (Calcvariable == Solvedt) {
    if (sigma < Largestsdt)
      Addint(static_cast<float>(std::fabs(sigma)), 0, cell());
    else
      cell() = "+";
    if (Othervariable == Gridp) {
      Calcdmu(k, Lp[col], z, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
      // sdP is |sigma·dgdt/dv|; "+" is written when that would exceed 100, including dv = 0 with
      // sigma·dgdt nonzero.
      if (std::fabs(dv * 100) < std::fabs(sigma * dgdt))
        cell() = "+";
      else
        Addreal(static_cast<float>(std::fabs(sigma * dgdt / dv)), 2, false, 0, cell());
    }
  } else {
    Stop("unknown calcvariable");
  }
}

// The two roots of reaction k at every grid value, in the widened window.
void Solvereaction(int32_t k, int32_t n) {
  // The widened window lets curves just beyond the user's window still get roots. It must be
  // restored before Uncertaintycells solves again in the user's window.
  Enlargewindow(Calcvariable);
  for (int32_t j = 1; j <= n; ++j) {
    double p, t, xco2, xh2o, lna;
    bool forp = false;
    Gridconditions(j, p, t, xco2, xh2o, lna, forp);
    double y1 = 0, y2 = 0;
    if (forp)
      Proots(k, t, xco2, xh2o, lna, false, y1, y2);
    else
      Troots(k, p, xco2, xh2o, lna, false, y1, y2);
    (*V1table)[k][j] = static_cast<float>(y1);
    (*V2table)[k][j] = static_cast<float>(y2);
  }
  Restorewindow(Calcvariable);
  Orderroots(k, n);
}

}  // namespace

int32_t Uncertaintycolumn(const Vtableblock& v, int32_t k, int32_t m, int32_t n) {
  // For m = 5 with in-window roots at 3 and 6, distances 2 and 1 give 6; roots at 4 and 6 tie, and
  // the tie gives 6.
  if (Inrange(v[k][m], Ptmode)) return m;
  int32_t below = 0, above = 0;
  // Each loop stops at the first in-window column, which is the nearest one on that side.
  for (int32_t j = m - 1; j >= 1 && below == 0; --j)
    if (Inrange(v[k][j], Ptmode)) below = j;
  for (int32_t j = m + 1; j <= n && above == 0; ++j)
    if (Inrange(v[k][j], Ptmode)) above = j;
  if (below != 0 && above != 0) return m - below < above - m ? below : above;
  return below != 0 ? below : above;
}

void Ptxtable() {
  if (Controlio.memorysniff) Memorysniffer("PTX table");
  double lo = 0, hi = 0;
  // lo and hi are the user's window of the calculated variable; they blank cells whose roots both
  // lie outside it.
  if (Calcvariable == Solvedp) {
    lo = Plow;
    hi = Phigh;
  } else if (Calcvariable == Solvedt) {
    lo = Tlow;
    hi = Thigh;
  } else {
    Stop("unknown calcvariable");
  }
  const int32_t n = Gridcount();

  for (int32_t k = 1; k <= Nr; ++k) Putstr(k == 1 ? 1 : 0, (*Rlines)[k], 1, Toresults);
  const int32_t w = Cellwidth();
  // The linearised thermodynamics are printed only when Lnapos < 1.
  if (Lnapos < 1) Printlinearised();
  Titleline();
  Uncertaintyline();
  // m is found once, before the loop, because every row's uncertainty cells refer to it.
  const int32_t m = Uncertaintypoint(n);
  Calclnklist();

  // The whole table is made before it is written, so that every column can
  // be given the width its cells need.
  std::vector<Tableline> lines;
  lines.push_back(Columnheader(n));
  for (int32_t k = 1; k <= Nr; ++k) {
    Solvereaction(k, n);
    const auto& v1 = (*V1table)[k];
    const auto& v2 = (*V2table)[k];

    Tableline& first = lines.emplace_back();
    Addint(static_cast<float>(k), -Labelwidth, first.lead);
    for (int32_t j = 1; j <= n; ++j) {
      if (!Showncolumn(j, n)) continue;
      // A first-row cell is blank when both roots lie strictly between 0 and lo. With lo = 2 and
      // roots 0.5 and 1.2 it is blank; a root of 0 or below is still printed.
      if (0 < v1[j] && v1[j] < lo && 0 < v2[j] && v2[j] < lo)
        first.cells.emplace_back();
      else
        first.cells.push_back(Calccell(v1[j]));
    }
    Uncertaintycells(*V1table, k, m, n, first.cells);

    Tableline& second = lines.emplace_back();
    second.lead = Blankstring(Labelwidth);
    for (int32_t j = 1; j <= n; ++j) {
      if (!Showncolumn(j, n)) continue;
      // A second-row cell is blank when both roots lie above hi; a root at or beyond Markabove
      // keeps the cell printed.
      if (hi < v1[j] && v1[j] < Markabove && hi < v2[j] && v2[j] < Markabove)
        second.cells.emplace_back();
      else
        second.cells.push_back(Calccell(v2[j]));
    }
    Uncertaintycells(*V2table, k, m, n, second.cells);
  }

  // Widths are taken over every line, including the header.
  const std::vector<int32_t> widths = Columnwidths(lines, w);
  Writeline(lines[0], widths);
  Putstr(1, Wstr, 2, Toresults);
  for (std::size_t l = 1; l < lines.size(); ++l) {
    Writeline(lines[l], widths);
    Putstr(0, Wstr, 1, Toresults);
  }
}

void Printlinearised() {
  std::string point = "linearised at T = " + Int2str(static_cast<float>(Celsius(Fixedt))) + ", P = " +
                      Real2str(static_cast<float>(Fixedp), 1, true);
  const bool co2part = Co2pos > 0 && Fixedxco2 > 0;
  if (co2part) point += ", x(CO2) = " + Real2str(static_cast<float>(Fixedxco2), 3, true);
  // When x(CO2) is printed, x(H2O) is added only if it differs from 1 - x(CO2) by more than 0.001.
  // With 0.3 and 0.7 it is omitted; with 0.3 and 0.6 it is printed.
  const bool h2opart = co2part ? H2opos > 0 && Fixedxh2o > 0 && std::fabs(Fixedxco2 + Fixedxh2o - 1) > 0.001
                               : H2opos > 0 && Fixedxh2o > 0;
  if (h2opart) point += ", x(H2O) = " + Real2str(static_cast<float>(Fixedxh2o), 3, true);

  Putstr(1, "Thermodynamics of reactions (0 = a + bT + cP + RT ln K)", 1, Toresults);
  Putstr(0, Str255(point), 1, Toresults);
  Putstr(0, "(a, b and c includes fluid fugacities; ln K includes x(CO2), x(H2O))", 2, Toresults);

  Wstr = "    ";
  Addstr("a", 9, Wstr);
  Addstr("sd(a)", 8, Wstr);
  Addstr("b", 10, Wstr);
  Addstr("c", 9, Wstr);
  Addstr("ln_K", 9, Wstr);
  Addstr("sd(ln_K)", 9, Wstr);
  Putstr(0, Wstr, 1, Toresults);

  Calclnklist();
  // This is called at the fixed conditions before the loop reads Varlna.
  Calcvarlna(Fixedt, Fixedxco2, Fixedxh2o);
  for (int32_t k = 1; k <= Nr; ++k) {
    const auto& nu = (*R)[k];
    double varh = 0;
    double varlnk = 0;
    // var(a) accumulates ν·Cov·ν over the Ncv components from float products, and var(ln K) is the
    // sum of ν_i²·Varlna[i].
    for (int32_t i = 1; i <= Ncv; ++i) {
      for (int32_t j = 1; j <= Ncv; ++j) {
        const float product = static_cast<float>(nu[i]) * (*Cov)[i][j] * static_cast<float>(nu[j]);
        varh = varh + product;
      }
      varlnk = varlnk + static_cast<double>(nu[i]) * nu[i] * Varlna[i];
    }
    double dv, dgdt, dg;
    Calcdmu(k, Fixedp, Fixedt, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
    double lnk = Alnk[k];
    // Each fluid term adds ν·ln x only for 0 < x < 1; with ν = -1 and x(CO2) = 0.5, this adds
    // about 0.693.
    if (Co2pos != 0 && Fixedxco2 > 0 && Fixedxco2 < 1 && nu[Co2pos] != 0) lnk = lnk + nu[Co2pos] * std::log(Fixedxco2);
    if (H2opos != 0 && Fixedxh2o > 0 && Fixedxh2o < 1 && nu[H2opos] != 0) lnk = lnk + nu[H2opos] * std::log(Fixedxh2o);
    // At Fixedt and Fixedp, a + bT + cP equals dg - RT ln K, so the line matches the reaction's dg
    // there.
    const double a = dg - Fixedt * dgdt - Fixedp * dv;
    const double b = dgdt - Rgas * lnk;
    const double c = dv;
    // A variance that is not positive shows itself rather than a root.
    const double sda = varh > 0 ? std::sqrt(varh) : varh;
    const double sdlnk = varlnk > 0 ? std::sqrt(varlnk) : varlnk;

    Wstr.clear();
    Addint(static_cast<float>(k), -4, Wstr);
    Addreal(static_cast<float>(a), 2, true, 9, Wstr);
    Addreal(static_cast<float>(sda), 2, true, 8, Wstr);
    Addreal(static_cast<float>(b), 5, true, 10, Wstr);
    Addreal(static_cast<float>(c), 3, true, 9, Wstr);
    Addreal(static_cast<float>(lnk), 3, true, 9, Wstr);
    Addreal(static_cast<float>(sdlnk), 3, true, 9, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
