/*
 * Sets the T and P windows of a calculation, either from the datafile script or typed, and echoes
 * script windows to screen and log. Diagramwindowsetup runs the whole sequence for a diagram. It
 * first asks whether T is solved at P, then sets the windows and calls Univariantsetup, which
 * picks the solved and gridded variables and checks both windows. It then builds the list of the
 * gridded variable and last asks for the fluid, copying its x(CO2) into the x(CO2) window.
 * Temperatures are held in kelvin and shown in Celsius.
 */
#include "control/ptwindow.h"

#include "control/controlrecords.h"
#include "control/fluidsetup.h"
#include "control/listbuilders.h"
#include "control/tablecells.h"
#include "control/windowchecks.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/units.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// A typed temperature is a single; 273 is added in single precision.
double Kelvin(float celsius) { return static_cast<float>(celsius + Celsiuszero); }

// low <=> high less the offset, or the one value when they are equal, then
// the unit.
void Writerange(void (*write)(float, int32_t, Str255&), double low, double high, double offset, const char* unit) {
  write(static_cast<float>(low - offset), 0, Pstr);
  if (low != high) {
    Addstr(" <=> ", 0, Pstr);
    write(static_cast<float>(high - offset), 0, Pstr);
  }
  Addstr(unit, 0, Pstr);
}

void Writeprange() { Writerange(Writep, Plow, Phigh, 0, " kbar"); }
void Writetrange() { Writerange(Writet, Tlow, Thigh, Celsiuszero, "\xA1" "C"); }

double Kbar(float p) { return p; }

// A window's two ends as typed: none keeps the datafile's, one makes a window
// of that one value.
void Promptrange(const Str255& text, const char* question, double deflow, double defhigh, double (*convert)(float),
                 double& low, double& high) {
  if (!text.empty()) Putstr(0, text, 1, Toscreenlog);
  Arr<float, 1, Maxnames> values;
  int32_t n = 0;
  Promptreals(question, values, n);
  if (n == 0) {
    low = deflow;
    high = defhigh;
  } else if (n == 1) {
    low = high = convert(values[1]);
  } else {
    low = convert(values[1]);
    high = convert(values[2]);
  }
}

void Promptprange(const Str255& ptext) {
  Promptrange(ptext, "P window: P low,high", Controlg.defPlow, Controlg.defPhigh, Kbar, Plow, Phigh);
}

void Prompttrange(const Str255& ttext) {
  Promptrange(ttext, "T window: T low,high", Controlg.defTlow, Controlg.defThigh, Kelvin, Tlow, Thigh);
}

void Jointwindow(const Str255& pttext) {
  Putstr(0, pttext, 1, Toscreenlog);
  for (int answer = 1;; ++answer) {
    Arr<float, 1, Maxnames> values;
    int32_t n = 0;
    Promptreals("T low,high, P low,high", values, n);
    if (n == 0) {
      Tlow = Controlg.defTlow;
      Thigh = Controlg.defThigh;
      Plow = Controlg.defPlow;
      Phigh = Controlg.defPhigh;
      return;
    }
    // Two numbers fix a single P-T point. One or three numbers are refused and asked for again,
    // and the sixth refusal ends the run.
    if (n == 2) {
      Tlow = Thigh = Kelvin(values[1]);
      Plow = Phigh = values[2];
      return;
    }
    // When more than four numbers are typed, only the first four are used.
    if (n >= 4) {
      Tlow = Kelvin(values[1]);
      Thigh = Kelvin(values[2]);
      Plow = values[3];
      Phigh = values[4];
      return;
    }
    Putstr(0, n == 1 ? "1 number input (0, 2 or 4 numbers expected): try again"
                     : "3 numbers input (0, 2 or 4 numbers expected): try again",
           1, Toscreenlog);
    if (answer == 6) Errorexit("PT window", "no sensible input", 0);
  }
}

}  // namespace

void Doptwindow(const Str255& pttext, const Str255& ptext, const Str255& ttext, bool pfirst) {
  Putstr(1, "specification of PT window:", 1, Toscreenlog);
  Yesnoask& t = Controlg.setTwindow;
  Yesnoask& p = Controlg.setPwindow;
  // If both windows are set, nothing is asked; if both are Ask, one question decides T and P
  // together.
  if (t == Yes && p == Yes) {
  } else if (t == Ask && p == Ask) {
    Promptcontrol("use PT window given in datafile", t);
    p = t;
  } else if (t == Yes && p == Ask) {
    Promptcontrol("T window set; use P window given in datafile", p);
  } else if (t == Ask && p == Yes) {
    Promptcontrol("P window set; use T window given in datafile", t);
  } else {
    // Any other pairing is asked for separately for T and P.
    Promptcontrol("use T window given in datafile", t);
    Promptcontrol("use P window given in datafile", p);
  }

  bool echo = true;
  if (t == Yes && p == Yes) {
    // A window whose two ends are equal is written as a fixed value.
    bool tpoint = Tlow == Thigh, ppoint = Plow == Phigh;
    if (tpoint && ppoint) {
      Pstr = "at fixed P = ";
      Writeprange();
      Addstr(" and T = ", 0, Pstr);
      Writetrange();
    } else if (ppoint) {
      Pstr = "T window: ";
      Writetrange();
      Addstr(" at fixed P = ", 0, Pstr);
      Writeprange();
    } else if (tpoint) {
      Pstr = "P window: ";
      Writeprange();
      Addstr(" at fixed T = ", 0, Pstr);
      Writetrange();
    } else {
      Pstr = "PT window: ";
      Writeprange();
      Addstr("; ", 0, Pstr);
      Writetrange();
    }
  } else if (t == Yes) {
    Pstr = "T window: ";
    Writetrange();
  } else if (p == Yes) {
    Pstr = "P window : ";
    Writeprange();
  } else {
    echo = false;
  }
  if (echo) {
    Addstr(" (from script)", 0, Pstr);
    Putstr(0, Pstr, 1, Toscreenlog);
  }

  // The windows are typed jointly only when neither comes from the script and a joint prompt text
  // is given. Otherwise each missing window is asked for alone, with P first when pfirst is set.
  if (t == No && p == No && !pttext.empty()) {
    Jointwindow(pttext);
  } else if (pfirst) {
    if (p == No) Promptprange(ptext);
    if (t == No) Prompttrange(ttext);
  } else {
    if (t == No) Prompttrange(ttext);
    if (p == No) Promptprange(ptext);
  }
}

void Univariantsetup() {
  if (Controlg.calctatp == Yes) {
    Calcvariable = Solvedt;
    Othervariable = Gridp;
  } else {
    Calcvariable = Solvedp;
    Othervariable = Gridt;
  }
  // The solved variable's window is checked with 1 unless an ln-a end-member is present; the
  // gridded variable's window is always checked with 0.
  int32_t strict = Lnapos > 0 ? 0 : 1;
  if (Calcvariable == Solvedp) {
    Tok(Tlow, Thigh, 0);
    Pok(Plow, Phigh, strict);
  } else {
    Tok(Tlow, Thigh, strict);
    Pok(Plow, Phigh, 0);
  }
}

void Diagramwindowsetup(bool setwindow) {
  if (setwindow) {
    Promptcontrol("calculate T at P (rather than P at T)", Controlg.calctatp);
    bool tatp = Controlg.calctatp == Yes;
    Str255 ptext = tatp ? "P range over which T of reactions to be calculated"
                        : "P window within which reactions expected to lie";
    Str255 ttext = tatp ? "T window within which reactions expected to lie"
                        : "T range over which P of reactions to be calculated";
    Doptwindow("", ptext, ttext, tatp);
    Univariantsetup();
    // The midpoints serve as the fixed T and P, and both lists start as that single value; only
    // the gridded variable's list is then rebuilt over its window.
    Fixedt = (Tlow + Thigh) / 2;
    Fixedp = (Plow + Phigh) / 2;
    Nlt = 1;
    Nlp = 1;
    Lp[1] = static_cast<float>(Fixedp);
    Lt[1] = static_cast<float>(Fixedt);
    if (Othervariable == Gridp) Listp();
    else if (Othervariable == Gridt) Listt();
    // A diagram starts with no ln a or x(CO2) list and with ln a fixed at 0.
    Nllna = 0;
    Fixedlna = 0;
    Nlx = 0;
  }
  // The fluid is asked for even when the windows are not set, and Xco2low and Xco2high need its
  // value, so this call must come first.
  Promptfluid();
  Xco2low = Xco2high = Fixedxco2;
}

// Only P-T diagrams are made here.
void Whichdiagramtype() { Diagrammode = Diagrampt; }

}  // namespace kd
