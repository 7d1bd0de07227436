/*
 * Writes the plotting-program file's lines for a phase-diagram calculation: a header block per
 * assemblage and one or more lines per result row, in the formats that the Control1 switches
 * cmath, smath, plotvex and txmath select. Printheadermath and Printrowmath are the entry points.
 * Both build each line in the shared buffer Ostr and send it to Toplot with Putstr. Phase names
 * come from Eachmodephase, which splits the modes by whether the solver solved them (Bx), or from
 * Eachshownphase, which walks the phases of the assemblage; both skip phases in excess (Pinex).
 * Volume, entropy and a(H2O) appear only when the row's mode table set Vsysrow, Ssysrow or
 * Ah2osysrow, so that table must be computed before Printrowmath.
 */
#include "phasediagrams/plotfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/numformat.h"
#include "model/diagramrun.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/units.h"
#include "phasediagrams/assemblage.h"

namespace kd {

namespace {

constexpr char Tab = '\t';

bool Isyes(Yesnoask w) { return w == Yes; }

// Places 1..Npss are solution phases in Prec1; a larger place is a pure phase at place − Npss in
// Prec0. For example, with Npss 4, place 6 reads Prec0[2].
const Str14& Phasename(int32_t place) {
  return place <= Npss ? (*Prec1)[place].phname : (*Prec0)[place - Npss].phname;
}

// The modes the solver calculates (solved) or that are fixed, the phases in
// excess left out.
template <class F>
void Eachmodephase(bool solved, F f) {
  // Mode i belongs to a solution phase at Mp2ss[i] when Mp2x[i] is nonzero, and otherwise to the
  // pure phase Mp2ss[i], offset by Npss. Its solved flag and its name sit at Nx + i, after the Nx
  // compositional variables.
  for (int32_t i = 1; i <= Nxp; ++i) {
    const int32_t place = Mp2x[i] != 0 ? Mp2ss[i] : Npss + Mp2ss[i];
    // A mode is passed to f only when its solved flag equals the one asked for and its phase is
    // not in excess.
    if (Bx[Nx + i] != solved || Pinex[place]) continue;
    f(Xname[Nx + i]);
  }
}

template <class F>
void Eachshownphase(F f) {
  for (int32_t place = 1; place <= Npss + Np0; ++place)
    if (Inphase[place] && !Pinex[place]) f(Phasename(place));
}

// Writes x with the number of decimals that Nplaces gives for its float value, so a fixed value is
// printed at its own precision rather than at the table's.
void Exactreal(double x, int32_t width) {
  const float v = static_cast<float>(x);
  Addreal(v, Nplaces(v, true, 0), true, width, Ostr);
}

// The label kind: 'u', 'i', 'd', 't', or 'n' for the label "<name>".
char Labelkind() {
  // Checks run in order and the first match wins. For example, with exbuff off, Pxco2 0, Variance
  // 2 and Ovariance 3, the result is 't'. Plotvexheader puts the letter in front of "<k>".
  if (Control1.exbuff == Yes) {
    if (Xco2set) return 'u';
    if (Variance == 1) return 'i';
    if (Variance == 2) return 'u';
    return 'n';
  }
  // With Pxco2 set, every variance other than 1 gives 'u'.
  if (Pxco2 > 0) {
    if (Xco2set) return 'u';
    return Variance == 1 ? 'i' : 'u';
  }
  if (Variance == 0) return 'i';
  if (Variance == 1) return 'u';
  if (Variance == 2 && Ovariance == 2) return 'd';
  if (Variance == 2 && Ovariance == 3) return 't';
  return 'n';
}

void Smathheader() {
  Putstr(0, "(*" + std::string(30, '-') + "*)", 1, Toplot);
  Ostr = "(*  ";
  // With modes, the names of the solved modes come first and the fixed ones follow in parentheses,
  // separated by single spaces with no leading space.
  if (Control1.modesbynle == Yes) {
    Eachmodephase(true, [](const Str14& name) { Addstr(name + " ", 0, Ostr); });
    Addstr("(", 0, Ostr);
    int32_t count = 0;
    Eachmodephase(false, [&](const Str14& name) { Addstr((count++ > 0 ? " " : "") + name, 0, Ostr); });
    Addstr(") ", 0, Ostr);
  } else {
    Eachshownphase([](const Str14& name) { Addstr(name + " ", 0, Ostr); });
  }
  // Three endings. The first closes the comment. The second lists the variable names from 3 on in
  // braces. The third, for tab-separated smath, also writes a heading line: "prop" when Propk is
  // nonzero, then all Nx names, which line up with Smathrow's p, t and values from variable 3.
  if (Control1.xinsmath != Yes) {
    Addstr(" *) ", 0, Ostr);
    Putstr(0, Ostr, 2, Toplot);
  } else if (Control1.tabsmath != Yes) {
    Addstr(" { ", 0, Ostr);
    // Starts at 3 because rows write variables 1 and 2 as p and t.
    for (int32_t i = 3; i <= Nx; ++i) Addstr(Xname[i] + " ", 0, Ostr);
    Addstr("} *)", 0, Ostr);
    Putstr(0, Ostr, 2, Toplot);
  } else {
    Addstr(" *) ", 0, Ostr);
    Putstr(0, Ostr, 2, Toplot);
    Ostr.clear();
    if (Propk != 0) Addstr(std::string("prop") + Tab, 0, Ostr);
    for (int32_t i = 1; i <= Nx; ++i) Addstr(Xname[i] + std::string(1, Tab), 0, Ostr);
    Putstr(0, Ostr, 2, Toplot);
  }
}

void Plotvexheader() {
  Putstr(1, "% " + std::string(30, '-'), 1, Toplot);
  const char kind = Labelkind();
  // The label is "<name>" for kind 'n', and otherwise the kind letter followed by "<k>".
  Ostr = kind == 'n' ? std::string("<name>   ") : std::string(1, kind) + "<k>   ";
  if (Control1.modesbynle == Yes) {
    Eachmodephase(true, [](const Str14& name) { Addstr(name + " ", 0, Ostr); });
    Addstr(" - ", 0, Ostr);
    int32_t count = 0;
    Eachmodephase(false, [&](const Str14& name) { Addstr((count++ > 0 ? " " : "") + name, 0, Ostr); });
  } else {
    Eachshownphase([](const Str14& name) { Addstr(name + " ", 0, Ostr); });
  }
  if (Control1.xinsmath == Yes) {
    Addstr(" % ", 0, Ostr);
    for (int32_t i = 3; i <= Nx; ++i) Addstr(Xname[i] + " ", 0, Ostr);
  }
  // A variance word is added only for these four combinations of Ovariance and Variance; any other
  // pair adds none.
  if (Ovariance == 0)
    Addstr("  invariant", 0, Ostr);
  else if (Ovariance == 1 && Variance == 1)
    Addstr("  univariant", 0, Ostr);
  else if (Ovariance == 2 && Variance == 2)
    Addstr("  divariant", 0, Ostr);
  else if (Ovariance == 3 && Variance == 2)
    Addstr("  trivariant", 0, Ostr);
  Putstr(0, Ostr, 2, Toplot);
  // Only kinds 'u' and 't' get the extra "begin  end" line.
  if (kind == 'u' || kind == 't') Putstr(0, "begin  end", 2, Toplot);
}

// The activity axis's value and the two chemical-potential axes, each after
// the separator.
void Addaxes(const std::string& separator) {
  // The activity column is written as a = exp(Fixedlna) with 5 decimals when Lnanotln is set, and
  // otherwise as ln a with 4 decimals.
  if (Lnapos > 0) {
    Addstr(separator, 0, Ostr);
    if (Lnanotln)
      Addreal(static_cast<float>(std::exp(Fixedlna)), 5, true, 10, Ostr);
    else
      Addreal(static_cast<float>(Fixedlna), 4, true, 10, Ostr);
  }
  if (Muposx > 0) {
    // The last end-member carries the inner loop's potential, the one before
    // it the outer loop's; each axis shows its own, less its own starting
    // value, whichever loop it is.
    const double inner = (*Td)[Ncv][1];
    const double outer = (*Td)[Ncv - 1][1];
    // For example, when the x axis is the inner loop, x shows (*Td)[Ncv][1] − Muzerox and y shows
    // (*Td)[Ncv − 1][1] − Muzeroy.
    const bool xinner = Muposx == Mupos;
    const double mux = (xinner ? inner : outer) - Muzerox;
    const double muy = (xinner ? outer : inner) - Muzeroy;
    Addstr(separator, 0, Ostr);
    Addreal(static_cast<float>(mux), 2, true, 10, Ostr);
    Addstr(separator, 0, Ostr);
    Addreal(static_cast<float>(muy), 2, true, 10, Ostr);
  }
}

// Volume, entropy and a(H2O) as the row's own mode table computed them.
void Addproperties(const std::string& separator) {
  // Each value needs both its switch and the row flag that Printrowalso set when it computed the
  // value for this row.
  if (Control1.calcv == Yes && Vsysrow) {
    Addstr(separator, 0, Ostr);
    Addreal(static_cast<float>(Vsys), 4, true, 0, Ostr);
  }
  if (Control1.calcs == Yes && Ssysrow) {
    Addstr(separator, 0, Ostr);
    Addreal(static_cast<float>(Ssys), 5, true, 0, Ostr);
  }
  if (Control1.calcah2o == Yes && Ah2osysrow) {
    Addstr(separator, 0, Ostr);
    Addreal(static_cast<float>(Ah2osys), 4, true, 0, Ostr);
  }
}

// p gets at least 2 decimals and t at least 1, whatever Pprecision and Tprecision ask for.
void Addpt(double p, double t, const std::string& separator) {
  Addreal(static_cast<float>(p), std::max(Pprecision, 2), true, 0, Ostr);
  Addstr(separator, 0, Ostr);
  Addreal(static_cast<float>(t), std::max(Tprecision, 1), true, 0, Ostr);
}

void Plotvexrow(double p, double t) {
  Ostr.clear();
  // The Propk column is left out only when Propk is 0 and there is at most one component.
  if (!(Propk == 0 && Ncomp <= 1)) {
    Addreal(static_cast<float>(Propk), 4, true, 0, Ostr);
    Addstr(" ", 0, Ostr);
  }
  Addpt(p, t, " ");
  // With xinsmath, every variable from 3 is written with 4 decimals. Otherwise the line holds the
  // x(CO2) value (only a space if there is none), then each fixed variable as "name = value", then
  // the axes and the properties.
  if (Control1.xinsmath == Yes) {
    for (int32_t i = 3; i <= Nx; ++i) {
      Addstr(" ", 0, Ostr);
      Addreal(static_cast<float>(X[i]), 4, false, 0, Ostr);
    }
  } else {
    Addstr(" ", 0, Ostr);
    for (int32_t i = 3; i <= Nx; ++i)
      if (Xname[i] == "x(CO2)") {
        Addreal(static_cast<float>(X[i]), 4, false, 0, Ostr);
        break;
      }
    int32_t fixed = 0;
    for (int32_t i = 3; i <= Nx; ++i) {
      if (Bx[i] || Xname[i] == "x(CO2)") continue;
      // The first fixed variable opens a "%" comment; later ones are separated by spaces only.
      Addstr(fixed++ == 0 ? " % " : " ", 0, Ostr);
      Addstr(Xname[i] + " = ", 0, Ostr);
      Exactreal(X[i], 0);
    }
    Addaxes(" ");
    Addproperties(" ");
  }
  Putstr(0, Ostr, 1, Toplot);
}

void Txmathrow(double p, double t) {
  // Only invariant and univariant rows produce a txmath element.
  if (Variance != 0 && Variance != 1) return;
  Ostr = "{";
  if (Control1.modesbynle == Yes) {
    // The element starts with the variance and the layout number, 2 for the layout with modes and
    // 1 for the phase-name layout.
    Addstr(Variance == 0 ? "0,  2, " : "1,  2, ", 0, Ostr);
    Addreal(static_cast<float>(Propk), 4, true, 0, Ostr);
    Addstr(", ", 0, Ostr);
    Addreal(static_cast<float>(p), 2, true, 0, Ostr);
    Addstr(", ", 0, Ostr);
    Addreal(static_cast<float>(t), 1, true, 0, Ostr);
    Addstr(", ", 0, Ostr);
    // Only fixed variables (Bx false) are listed, from variable 1 on, each at its exact precision.
    for (int32_t i = 1; i <= Nx; ++i) {
      if (Bx[i]) continue;
      Exactreal(X[i], 0);
      Addstr(", ", 0, Ostr);
    }
    Addstr("{", 0, Ostr);
    int32_t count = 0;
    Eachmodephase(true, [&](const Str14& name) { Addstr((count++ > 0 ? ", \"" : "\"") + name + "\"", 0, Ostr); });
    Addstr("},", 0, Ostr);
    count = 0;
    Eachmodephase(false, [&](const Str14& name) { Addstr((count++ > 0 ? ", \"" : "\"") + name + "\"", 0, Ostr); });
    Addstr("}, ", 0, Ostr);
    // Unless noeinfo is Yes, X[3] is appended as a comment.
    if (Control1.noeinfo != Yes) {
      Addstr("    (* ", 0, Ostr);
      Addreal(static_cast<float>(X[3]), 3, true, 0, Ostr);
      Addstr("  *) ", 0, Ostr);
    }
  } else {
    Addstr(Variance == 0 ? "0,  1, " : "1,  1, ", 0, Ostr);
    Addreal(static_cast<float>(p), 2, true, 0, Ostr);
    Addstr(", ", 0, Ostr);
    Addreal(static_cast<float>(t), 1, true, 0, Ostr);
    Addstr(",  {", 0, Ostr);
    int32_t count = 0;
    Eachshownphase([&](const Str14& name) { Addstr((count++ > 0 ? ", \"" : "\"") + name + "\"", 0, Ostr); });
    Addstr("}},", 0, Ostr);
  }
  Putstr(0, Ostr, 1, Toplot);
}

void Smathrow(double p, double t) {
  // When tabsmath is No, the row is a braced list with ", " separators; any other value gives
  // tab-separated columns without braces.
  const bool braces = Control1.tabsmath == No;
  const std::string separator = braces ? std::string(", ") : std::string(1, Tab);
  Ostr = braces ? "{" : "";
  if (Propk != 0) {
    Addreal(static_cast<float>(Propk), 4, true, 0, Ostr);
    Addstr(separator, 0, Ostr);
  }
  Addpt(p, t, separator);
  if (Control1.xinsmath == Yes) {
    for (int32_t i = 3; i <= Nx; ++i) {
      Addstr(separator, 0, Ostr);
      Addreal(static_cast<float>(X[i]), 4, false, 0, Ostr);
    }
  } else {
    // Without xinsmath, only the fixed variables are written, at their exact precision.
    for (int32_t i = 3; i <= Nx; ++i) {
      if (Bx[i]) continue;
      Addstr(separator, 0, Ostr);
      Exactreal(X[i], 0);
    }
    Addaxes(separator);
    Addproperties(separator);
  }
  if (braces) Addstr("},", 0, Ostr);
  Putstr(0, Ostr, 1, Toplot);
}

}  // namespace

// Only a switch value of Yes counts. The cmath rule is written only when plotvex is No.
void Printheadermath() {
  const Control1record& c = Control1;
  if (Isyes(c.cmath) && c.plotvex == No) Putstr(0, "(*" + std::string(57, '-') + "*)", 1, Toplot);
  if (Isyes(c.smath)) Smathheader();
  if (Isyes(c.plotvex)) Plotvexheader();
}

void Printrowmath(double p, double t) {
  const Control1record& c = Control1;
  // The file's temperatures are in degrees C, like the tables; only the
  // fixed solver values of a txmath element stay in solver units.
  const double celsius = Celsius(t);
  // The cmath line holds p with 3 decimals and the temperature in °C with 2, inside "{{" and "},
  // ".
  if (Isyes(c.cmath) && c.plotvex == No) {
    Ostr = "{{";
    Addreal(static_cast<float>(p), 3, true, 0, Ostr);
    Addstr(", ", 0, Ostr);
    Addreal(static_cast<float>(celsius), 2, true, 0, Ostr);
    Addstr("}, ", 0, Ostr);
    Putstr(0, Ostr, 1, Toplot);
  }
  // Each enabled format writes its own line(s) in this order: plotvex, txmath, smath.
  if (Isyes(c.plotvex)) Plotvexrow(p, celsius);
  if (Isyes(c.txmath)) Txmathrow(p, celsius);
  if (Isyes(c.smath)) Smathrow(p, celsius);
}

}  // namespace kd
