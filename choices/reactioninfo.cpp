#include "choices/reactioninfo.h"

#include "control/controlrecords.h"
#include "engine/reactiondg.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {

namespace {

void Addnumber(float x) { Addreal(x, 3, true, 0, Pstr); }

// Ends a line of an outer list, with a comma when more elements follow.
void Breakline(bool more) {
  if (more) Addstr(",", 0, Pstr);
  Putstr(0, Pstr, 1, Toplot);
  Pstr.clear();
}

// "{" v[1] "," ... v[n] "}", one line.
void Writelist(const Valuelist& values, int32_t n) {
  Pstr = "{";
  for (int32_t i = 1; i <= n; ++i) {
    if (i > 1) Addstr(",", 0, Pstr);
    Addnumber(values[i]);
  }
  Addstr("}", 0, Pstr);
  Putstr(0, Pstr, 1, Toplot);
}

}  // namespace

void Printrinfo() {
  if (!Controlio.makeo || Control1.rmath != Yes) return;

  // The end-member names of every phase of the calculation, solution phases first.
  Pstr = "{";
  bool first = true;
  auto addname = [&](const Str14& name) {
    if (!first) Addstr(",", 0, Pstr);
    first = false;
    Addstr("\"" + name + "\"", 0, Pstr);
  };
  for (int32_t i = 1; i <= Npss; ++i)
    for (int32_t e = 1; e <= (*Prec1)[i].nem; ++e) addname((*Prec1)[i].ems[e].emname);
  for (int32_t j = 1; j <= Np0; ++j) addname((*Prec0)[j].emname);
  Addstr("}", 0, Pstr);
  Putstr(1, Pstr, 1, Toplot);

  // The reactions over the working end-members of the assemblage, one a line.
  Pstr = "{";
  for (int32_t k = 1; k <= Nr; ++k) {
    Addstr("{", 0, Pstr);
    for (int32_t j = 1; j <= Ncv; ++j) {
      if (j > 1) Addstr(",", 0, Pstr);
      Addint(static_cast<float>((*R)[k][j]), 0, Pstr);
    }
    Addstr("}", 0, Pstr);
    if (k < Nr) Breakline(true);
  }
  Addstr("}", 0, Pstr);
  Putstr(0, Pstr, 2, Toplot);

  Writelist(Lt, Nlt);
  Writelist(Lp, Nlp);

  // dG by [reaction][temperature][pressure], a line per temperature.
  Pstr = "{";
  for (int32_t k = 1; k <= Nr; ++k) {
    Addstr("{", 0, Pstr);
    for (int32_t i = 1; i <= Nlt; ++i) {
      Addstr("{", 0, Pstr);
      for (int32_t j = 1; j <= Nlp; ++j) {
        double dv = 0, dgdt = 0, dg = 0;
        Calcdmu(k, Lp[j], Lt[i], Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
        if (j > 1) Addstr(",", 0, Pstr);
        Addnumber(static_cast<float>(dg));
      }
      Addstr("}", 0, Pstr);
      Breakline(i < Nlt);
    }
    Addstr("}", 0, Pstr);
    if (k < Nr) Breakline(true);
  }
  Addstr("}", 0, Pstr);
  Putstr(0, Pstr, 1, Toplot);
}

}  // namespace kd
