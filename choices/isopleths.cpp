#include "choices/isopleths.h"

#include <algorithm>

#include "control/controlrecords.h"
#include "control/windowchecks.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/strutil.h"
#include "model/capacities.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {

namespace {

void Showline(const Str255& text) { Putstr(0, text, 1, Toscreenlog); }

// How close to high the last stepped value may come before high is added to
// the row as a value of its own.
constexpr double Isoendtol = 0.00001;

// The values an interval gives, the high end included when the steps fall
// short of it; n the stepped values. More than a row holds when the interval
// is 0 or tiny, without forming a count that overflows.
int64_t Isocount(double low, double high, double interval, int64_t& n) {
  if (interval == 0) return Maxvalues + 1;
  const double ratio = (high - low) / interval;
  if (!(ratio < Maxvalues)) return Maxvalues + 1;
  n = Trunctol(ratio) + 1;
  return high - Isoendtol > low + static_cast<double>(n - 1) * interval ? n + 1 : n;
}

// Variance after the compositional isopleths, from the rows that the modal
// isopleths took (modal) and the rows in use now; stops when too many or too
// few things are set.
void Newvariance(int32_t modal) {
  const bool exbuff = Control1.exbuff == Yes;
  // Each isopleth takes a degree of freedom; external buffering of the fluid
  // adds one, as x(CO2) becomes an axis.
  const int32_t free = exbuff ? 3 : 2;
  if (modal == 0 && Control1.pseudosection != Yes) {
    const int32_t d = Variance - Niso;
    if (d > 2) Errorexit("readisopleths", "too few things set", 0);
    if (d < 0) Errorexit("readisopleths", "too many things set", 0);
    Variance = d;
    return;
  }
  // A pseudosection with neither modal nor compositional isopleths keeps the
  // variance it came with; the final check judges it.
  if (Niso == 0) return;
  if (modal == 0 && Niso == 1 && exbuff) {
    Variance = Variance == 2 ? 1 : 2;
    return;
  }
  if (Niso > free) Errorexit("readisopleths", "too many things set", 0);
  Variance = free - Niso;
}

// The fluid lists and window from the row of an isopleth of the H2O-CO2
// fluid's variable.
void Fluidstep(int32_t row) {
  if (Control1.exbuff != Yes) {
    Putstr(1, "with fluid isopleth(s) specified and with fluid in excess,", 1, Toscreenlog);
    Promptcontrol("do you want to look at external buffering", Control1.exbuff);
  }
  Valuelist& values = Liso[row];
  Nlx = Nliso[row];
  if (values[1] == 0.0f) values[1] = 0.001f;
  if (values[Nlx] == 1.0f) values[Nlx] = 0.999f;
  for (int32_t j = 1; j <= Nlx; ++j) {
    Lxco2[j] = values[j];
    Lxh2o[j] = 1.0f - Lxco2[j];
  }
  Xco2low = Lxco2[1];
  Xco2high = Lxco2[Nlx];
  Fixedxco2 = (Xco2low + Xco2high) / 2;
  Fixedxh2o = 1 - Fixedxco2;
  Xco2precision = Nplaces(static_cast<float>(Xco2low), true, 0);
  const double interval = Control1.isovalues[3];
  if (interval == 0) {
    for (int32_t j = 2; j <= Nlx; ++j) Xco2precision = std::max(Xco2precision, Nplaces(Lxco2[j], true, 0));
  } else {
    Xco2precision = std::max({Xco2precision, Nplaces(static_cast<float>(Xco2high), true, 0),
                              Nplaces(static_cast<float>(interval), true, 0)});
  }
}

// New bounds are asked for after each failing check, five checks at most.
void Isobounds(double& low, double& high, const std::function<Str255(double low, double high)>& test) {
  for (int32_t check = 1;; ++check) {
    const Str255 message = test(low, high);
    if (message.empty()) return;
    Showline(message);
    if (check == 5) Errorexit("readisopleth", "too many tries", 0);
    Promptrange("isopleth:", low, high);
  }
}

// The interval is asked for again while it is negative, too large or too
// small, five times at most for each check.
void Isofill(double low, double high, double& interval, int32_t row) {
  Valuelist& values = Liso[row];
  if (interval == 0 || low == high) {
    values[1] = static_cast<float>(low);
    Nliso[row] = 1;
    if (high > low) Showline("did you mean inc=0?;  one isopleth at low will be used...");
    return;
  }
  // A negative interval would step away from high and leave no value to
  // store; it is refused wherever a new interval is typed.
  for (int32_t check = 1;; ++check) {
    if (interval < 0)
      Showline("isopleth interval must be positive");
    else if (interval > high - low)
      Showline("isopleth interval too large (greater than high-low)");
    else
      break;
    if (check == 5) Errorexit("readisopleth", "too many tries", 0);
    Promptreal("try again: interval", interval);
  }
  int64_t n = 0;
  for (int32_t check = 1;; ++check) {
    if (interval < 0)
      Showline("isopleth interval must be positive");
    else if (Isocount(low, high, interval, n) > Maxvalues)
      Showline("isopleth interval too small " + Maxstr(Maxvalues) + " values");
    else
      break;
    if (check == 5) Errorexit("readisopleth", "too many tries", 0);
    Promptreal("try again: interval", interval);
  }
  for (int64_t j = 1; j <= n; ++j) values[j] = static_cast<float>(low + static_cast<double>(j - 1) * interval);
  if (high > static_cast<double>(values[n]) + Isoendtol && n < Maxvalues) {
    ++n;
    values[n] = static_cast<float>(high);
  }
  Nliso[row] = static_cast<int32_t>(n);
}

}  // namespace

bool Islegal(int32_t phase, int32_t variable, float v) {
  if (v <= 0 || v >= 1) return false;
  const Solutionphaserecord& ph = (*Prec1)[phase];
  const int32_t n = ph.nem;
  for (int32_t r = 1; r <= ph.nlimit; ++r) {
    double sum = static_cast<double>(ph.limnum[r][n]) / static_cast<double>(ph.limden[r][n]);
    for (int32_t j = 1; j <= ph.nvar; ++j) {
      const double x = j == variable ? static_cast<double>(v) : static_cast<double>(ph.vars[j].guess);
      sum += static_cast<double>(ph.limnum[r][j]) / static_cast<double>(ph.limden[r][j]) * x;
    }
    if (sum <= 0) return false;
  }
  return true;
}

void Varwrite() {
  Wstr.clear();
  if (Variance < 0 || Variance > 10) Errorexit("readisopleths", "unknown variance", 0);
  const bool exbuff = Control1.exbuff == Yes;
  switch (Variance) {
    case 0:
      Addstr(exbuff ? "equilibia now effectively invariant (eg a point in T-x(CO2))"
                    : "equilibia now effectively invariant (eg a point in PT)",
             0, Wstr);
      break;
    case 1:
      Addstr(exbuff ? "equilibia now effectively univariant (eg a line in T-x(CO2))"
                    : "equilibia now effectively univariant (eg a line in PT)",
             0, Wstr);
      break;
    case 2: Addstr("equilibia now effectively divariant ", 0, Wstr); break;
    case 3: Addstr("equilibia now effectively trivariant ", 0, Wstr); break;
    default:
      Addstr("equilibia now effectively ", 0, Wstr);
      Addint(static_cast<float>(Variance), 0, Wstr);
      Addstr("-variant ", 0, Wstr);
      break;
  }
  Putstr(0, Wstr, 1, Toresults);
}

void Isonumberwords(Namelist& words, int32_t nwords, const Namelist& names, int32_t count) {
  for (int32_t k = 1; k <= nwords; ++k) {
    if (Whatisstring(words[k]) != Wordinteger) continue;
    const int32_t i = Getinteger(Wordinteger, words[k], "isoname");
    if (i >= 1 && i <= count) words[k] = names[i];
  }
}

bool Isomatch(Str14& word, const Namelist& names, int32_t count, int32_t& index) {
  if (Matchstring(word, names, count, index)) return true;
  Promptstring(word + " doesn't match; replace with", word);
  if (Matchstring(word, names, count, index)) return true;
  Showline("name still doesn't match; name ignored...");
  return false;
}

int32_t Isoform(const Str14& name) {
  Putstr(1, "how to specify isopleth for " + name + ":", 1, Toscreenlog);
  Showline(" 0: list of values");
  Showline(" 1: start, finish, interval");
  Namelist words;
  int32_t n = 0;
  Promptstrings("code", words, n);
  int32_t code = 0;
  Str255 message;
  if (n == 0 || Whatisstring(words[1]) != Wordinteger || !Str2int(words[1], code, true, message)) code = 0;
  return code;
}

void Isointerval(Arr<double, 1, Maxisovalues>& values, bool fromscript, int32_t row,
                 const std::function<Str255(double low, double high)>& test) {
  double& low = values[1];
  double& high = values[2];
  double& interval = values[3];
  if (fromscript) {
    Showline("isopleth (low,high,interval) set in script");
  } else {
    Arr<float, 1, 3> typed;
    int32_t n = 3;
    Promptreals("isopleth: low,high,interval", typed, n);
    low = typed[1];
    high = typed[2];
    interval = typed[3];
  }
  Isobounds(low, high, test);
  Isofill(low, high, interval, row);
}

void Readisopleths() {
  const int32_t entryvariance = Variance;
  const int32_t modal = Niso;
  bool scriptname = Control1.setiso == Yes && !Control1.isoname.empty();
  bool scriptvalues = Control1.setiso == Yes && Control1.isovalues[2] > 0;

  // Every compositional variable of the calculation, phase by phase.
  Namelist varnames;
  Arr<int32_t, 1, Maxnames> varphase, varindex;
  int32_t nvars = 0;
  for (int32_t i = 1; i <= Npss; ++i) {
    for (int32_t v = 1; v <= (*Prec1)[i].nvar; ++v) {
      ++nvars;
      varnames[nvars] = (*Prec1)[i].vars[v].vname;
      varphase[nvars] = i;
      varindex[nvars] = v;
    }
  }

  if (nvars == 0) {
    Showline("no compositional variables available to be set");
  } else {
    Namelist words;
    int32_t nwords = 0;
    int32_t index = 0;
    if (nvars == 1 && scriptname) {
      words[1] = varnames[1];
      nwords = 1;
    } else if (nvars == 1) {
      Showline("only " + varnames[1] + " available to be set");
      if (Query("do you want to set this variable")) {
        words[1] = varnames[1];
        nwords = 1;
      }
    } else {
      if (scriptname && Matchstring(Control1.isoname, varnames, nvars, index)) {
        words[1] = varnames[index];
        nwords = 1;
      } else {
        // A name the script gives that matches nothing is forgotten, with its values.
        if (scriptname) scriptname = scriptvalues = false;
        Pstr = "you may set compositional variables, from:";
        for (int32_t k = 1; k <= nvars; ++k) Addstr(varnames[k] + " ", 0, Pstr);
        Showline(Pstr);
        if (nvars > entryvariance) Showline("(maximum number to set = " + Int2str(static_cast<float>(entryvariance)));
        Promptstrings("which variables to set", words, nwords);
        Isonumberwords(words, nwords, varnames, nvars);
      }
    }

    int32_t row = Niso;
    for (int32_t k = 1; k <= nwords; ++k) {
      Str14 word = words[k];
      if (!Isomatch(word, varnames, nvars, index)) continue;
      const int32_t phase = varphase[index];
      const int32_t variable = varindex[index];
      Variablerecord& var = (*Prec1)[phase].vars[variable];
      // A list without a usable value leaves the variable as it was, also when
      // an earlier word set it.
      const bool wasset = var.isoset;
      const int32_t wasrow = var.isonum;
      var.isoset = true;
      ++row;
      if (row > Maxiso) Errorexit("mode isopleths", "too many isopleths", 0);
      const bool isxco2 = word == "x(CO2)";
      if (scriptname) Showline("isopleths to be set for " + words[1] + " (from script)");
      bool filled = true;
      if (scriptvalues || Isoform(var.vname) == 1) {
        Isointerval(Control1.isovalues, scriptvalues, row, [&](double lo, double hi) -> Str255 {
          if (isxco2) {
            if (lo < 0) return "low must be greater than 0 : try again";
            if (hi > 1) return "high must be less than 1 : try again";
          } else {
            if (lo <= 0) return "low must be greater than 0 : try again";
            if (!Islegal(phase, variable, static_cast<float>(lo))) return "low not legal : try again";
            if (hi >= 1) return "high must be less than 1 : try again";
            if (!Islegal(phase, variable, static_cast<float>(hi))) return "high not legal : try again";
          }
          if (hi < lo) return "low must be less than or equal to high : try again";
          return Str255();
        });
        var.isonum = row;
      } else {
        Arr<float, 1, Maxnames> typed;
        int32_t n = 0;
        Promptreals("values of " + var.vname, typed, n);
        int32_t taken = 0, rejected = 0;
        for (int32_t j = 1; j <= n; ++j) {
          float v = typed[j];
          if (isxco2) {
            if (v < 0 || v > 1) {
              ++rejected;
              continue;
            }
            if (v == 0) v = 0.001f;
            if (v == 1) v = 0.999f;
          } else if (!Islegal(phase, variable, v)) {
            ++rejected;
            continue;
          }
          Liso[row][++taken] = v;
        }
        Nliso[row] = taken;
        var.isonum = row;
        if (taken > 0 && rejected > 0) Showline("some of the values are not legal and have been ignored");
        if (taken == 0) {
          if (isxco2) Errorexit("readisopleth", "no x(CO2) in range", 0);
          Showline("no values are legal - all ignored");
          --row;
          var.isoset = wasset;
          var.isonum = wasrow;
          filled = false;
        }
        Control1.isovalues[3] = 0;
      }
      if (filled && Fluidtype == Fluidphase && (*Prec1)[phase].phname == "fluid") Fluidstep(row);
    }
    Niso = row;
    Newvariance(modal);

    Varwrite();
    for (int32_t i = 1; i <= Npss; ++i) {
      if (Pinex[i]) continue;
      for (int32_t v = 1; v <= (*Prec1)[i].nvar; ++v) {
        if (!(*Prec1)[i].vars[v].isoset) continue;
        Pmbp[i] = true;
        ++Npmbp;
      }
    }
  }
  if (Variance < 0 || Variance > 2) Errorexit("readisopleths", "variance must be 0<->2", 0);
}

}  // namespace kd
