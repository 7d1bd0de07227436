/*
 * Reads the solution-phase calculation script into Control1, Controlg and the script globals.
 * Readcontrol1 resets the records, then Readscript passes each line to Reader::Take, which hands
 * the keyword to Carry. Carry either sets a plain yes/no word or calls a handler that reads
 * values. A handler flags a problem by setting kind, and Take then reports the keyword.
 * Nprojplane, Ncomp, Nmu and the readbulkinfo progress carry over from line to line, so the order
 * of the lines matters: the first setproject or setbulk line fixes the length of later rows.
 */
#include "control/diagramscript.h"

#include <cstdio>
#include <string>

#include "control/controlrecords.h"
#include "control/scriptsyntax.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

std::string Fixed102(double x) {
  char buf[64];
  // Ten columns with two decimals; for example, -812.5 becomes "   -812.50".
  std::snprintf(buf, sizeof buf, "%10.2f", x);
  return buf;
}

// A name right-aligned in 6 columns; a longer name is written whole.
std::string Field6(const Str14& s) {
  std::string t = s.str();
  if (t.size() < 6) t.insert(0, 6 - t.size(), ' ');
  return t;
}

// Holds what carries across the lines of one script: the problem count, the current line's problem
// kind, and the readbulkinfo block's progress and weights.
struct Reader {
  int32_t problems = 0;
  // 0 means no problem; any other value picks its message in Report by position.
  int32_t kind = 0;
  int32_t rbilines = -1;  // composition lines still expected; -1 before a block, 0 after one
  // The block's weights, normalised to sum 1 and indexed by composition line.
  Scriptvalues weights;

  void Report(const Str14& keyword) {
    ++problems;
    // The heading is printed only before the first problem of the script.
    if (problems == 1) Putstr(1, "Script problems", 1, Toresults);
    static const char* const texts[] = {"", "\" unrecognised", "\" not followed by any info (default used)",
                                        "\" followed by incorrect info"};
    Putstr(0, "\"" + keyword + texts[kind], 1, Toresults);
  }

  // "infolevel" and "calctype": the second word, a whole number within the
  // small-integer limit. Alone on the line: no value; a refused whole number:
  // wrong value; any other word: passed over.
  void Integerkeyword(const Namelist& words, int32_t n, int32_t& target) {
    if (n == 1) {
      kind = Novalue;
      return;
    }
    // A non-integer second word leaves both the target and kind unchanged.
    if (Whatisstring(words[2]) != Wordinteger) return;
    int32_t value = 0;
    Str255 msg;
    if (Str2int(words[2], value, true, msg))
      target = value;
    else
      kind = Wrongvalue;
  }

  void Setmu(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    // Pairs are counted by halving the words after the lead; for example, 5 words give 2 pairs,
    // and the odd last word is left unused.
    if (choice != No && n > nlead && (n - nlead) / 2 > Maxcomp) {
      // More pairs than the fixed chemical potentials hold: the line is left out.
      kind = Wrongvalue;
      return;
    }
    Control1.setmu = choice;
    if (n > nlead && Control1.setmu != No) {
      Nmunames = (n - nlead) / 2;
      if (Nmunames == 0) {
        Control1.setmu = No;
      } else {
        bool allread = true;
        for (int32_t i = 1; i <= Nmunames; ++i) {
          // Each name sits at an odd offset after the lead, and its value is read from just after
          // it.
          int32_t at = nlead + 2 * i - 1;
          Munames[i] = words[at];
          Scriptvalues value;
          int32_t count = 1;
          if (!Strings2reals(words, n, at, value, count)) {
            allread = false;
            break;
          }
          Fixedmus[i] = value[1];
          Putstr(0, "mu(" + Munames[i] + ") = " + Fixed102(Fixedmus[i]), 1, Toscreen);
        }
        // One unreadable value drops the whole line: Nmunames returns to 0 and setmu to no, though
        // the names already copied stay in Munames.
        if (!allread) {
          Control1.setmu = No;
          Nmunames = 0;
        }
      }
    }
    // Each accepted setmu line adds to Nmu, so two lines add both their counts; Defaultcontrol
    // sets Nmu back to 0.
    if (Control1.setmu == Yes) Nmu += Nmunames;
  }

  void Setmuaxes(const Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    Control1.setmuaxes = choice;
    if (n - nlead >= 2 && choice != No) {
      Muaxisx = words[nlead + 1];
      Muaxisy = words[nlead + 2];
      Putstr(0, "mu axes: " + Field6(Muaxisx) + Field6(Muaxisy), 1, Toscreen);
    } else {
      Control1.setmuaxes = No;
    }
    // The two axes add 2 to Nmu.
    if (Control1.setmuaxes == Yes) Nmu += 2;
  }

  void Setmuzero(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    // The zeros change only when both values are read.
    if (n - nlead < 2 || choice == No) return;
    Scriptvalues values;
    int32_t count = 2;
    if (!Strings2reals(words, n, nlead, values, count)) return;
    Muzerox = values[1];
    Muzeroy = values[2];
    Putstr(0, "mu zeros: " + Fixed102(Muzerox) + Fixed102(Muzeroy), 1, Toscreen);
  }

  // "setiso" and "setmodeiso": a name and, when three numbers follow it, the values.
  void Isopleth(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead, Yesnoask& word, Str14& name,
                Arr<double, 1, Maxisovalues>& isovalues) {
    word = choice;
    // The word is set even without a name; the values are replaced only when Strings2reals
    // succeeds.
    if (word == No || n <= nlead) return;
    name = words[nlead + 1];
    Scriptvalues values;
    int32_t count = Maxisovalues;
    if (Strings2reals(words, n, nlead + 1, values, count))
      for (int32_t i = 1; i <= Maxisovalues; ++i) isovalues[i] = values[i];
  }

  // "setexcess", "omit": names into a list of the given capacity.
  template <long Cap>
  void Namelistkeyword(const Namelist& words, int32_t n, Yesnoask choice, int32_t nlead, Yesnoask& word,
                       Arr<Str14, 1, Cap>& names, int32_t& count) {
    word = choice;
    if (n > nlead && choice != No) {
      int32_t taken = 0;
      // Names beyond the list's capacity are dropped; for example, 8 names against Maxexcess keep
      // the first 6.
      for (int32_t i = nlead + 1; i <= n && taken < Cap; ++i) names[++taken] = words[i];
      count = taken;
    } else if (word != No) {
      count = 0;
    }
  }

  void Setproject(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    if (choice == No || n <= nlead) {
      Control1.setproject = choice;
      return;
    }
    if (Nprojplane >= Maxapices) {
      // The plane has no room for another apex: the line is left out.
      kind = Wrongvalue;
      return;
    }
    Scriptvalues values;
    // The first line passes -2 and gets back the number of values it held, which then becomes
    // projcount; later lines ask for projcount values.
    int32_t count = Nprojplane == 0 ? -2 : Control1.projcount;
    bool ok = Strings2reals(words, n, nlead + 1, values, count);
    if (ok && count > Maxcomp) {
      kind = Wrongvalue;
      return;
    }
    Control1.setproject = choice;
    // The name goes into the next slot even if the values fail, but Nprojplane does not advance,
    // so the next line overwrites it.
    Projnames[Nprojplane + 1] = words[nlead + 1];
    if (!ok) {
      kind = Wrongvalue;
      Control1.setproject = No;
      return;
    }
    if (Nprojplane == 0) Control1.projcount = count;
    ++Nprojplane;
    // projlines is 1 after one line and 2 after several; Readprojplane reads a single line as an
    // oxide list.
    Control1.projlines = Nprojplane == 1 ? 1 : 2;
    for (int32_t j = 1; j <= Control1.projcount; ++j) Projplane[Nprojplane][j] = values[j];
  }

  void Setbulk(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    if (choice == No) {
      Control1.setbulk = choice;
      return;
    }
    if (rbilines > 0) {
      // While a "readbulkinfo" block still expects composition lines Comp1
      // holds no whole mix and bulkcount may still be an earlier script's: the
      // line is left out.
      kind = Wrongvalue;
      return;
    }
    Scriptvalues values;
    // Uses the same -2 convention as setproject: the first line fixes bulkcount.
    int32_t count = Ncomp == 0 ? -2 : Control1.bulkcount;
    bool ok = Strings2reals(words, n, nlead, values, count);
    if (ok && count > Maxcomp) {
      // More amounts than a composition holds: the line is left out.
      kind = Wrongvalue;
      return;
    }
    Control1.setbulk = choice;
    if (!ok) {
      Control1.setbulk = No;
      kind = Wrongvalue;
      return;
    }
    if (Ncomp == 0) Control1.bulkcount = count;
    ++Ncomp;
    float s = 0;
    for (int32_t j = 1; j <= count; ++j) s += values[j];
    if (s <= 0) {
      kind = Wrongvalue;
      Control1.setbulk = No;
      return;
    }
    // The first line fills Comp1 and the second Comp2, with Ncomp set to 101 to mark a range. A
    // third line finds Ncomp 101, rises to 102, overwrites Comp2 and is set back to 101.
    auto& comp = Ncomp == 1 ? Comp1 : Comp2;
    for (int32_t j = 1; j <= Control1.bulkcount; ++j)
      comp[j] = static_cast<double>(100.0f * values[j]) / static_cast<double>(s);
    if (Ncomp != 1) Ncomp = 101;
  }

  // One line of a "readbulkinfo" block: a weights line, then one composition
  // line per weight, summed into Comp1 as a weighted mix.
  void Readbulkinfo(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    // The first line of a block gives the weights. A yes line is refused when a bulk is already
    // counted and either no block has begun (rbilines -1) or the line would go past the last
    // weight. After a finished block (rbilines 0), further lines only set the rbi word.
    if (rbilines != 0 && choice == Yes && Ncomp >= 1 && (rbilines < 0 || Ncomp > rbilines)) {
      // A composition line with no weight of its own (bulk lines came before the
      // weights): the line is left out.
      kind = Wrongvalue;
      return;
    }
    Scriptvalues values;
    int32_t count = 0;
    bool ok = false;
    if (rbilines != 0 && choice == Yes) {
      // The weights line and the first composition line both take their length from the line
      // itself; the first composition line then fixes bulkcount.
      count = Ncomp <= 1 ? -2 : Control1.bulkcount;
      ok = Strings2reals(words, n, nlead, values, count);
      if (ok && Ncomp >= 1 && count > Maxcomp) {
        kind = Wrongvalue;
        return;
      }
    }
    Control1.rbi = choice;
    if (rbilines == 0) return;
    if (Control1.rbi != Yes) {
      Control1.rbi = No;
    } else {
      // Set to no while a block is in progress, so a half-read mix is never used as the bulk.
      Control1.setbulk = No;
      bool failed = !ok;
      if (ok) {
        ++Ncomp;
        float s = 0;
        for (int32_t j = 1; j <= count; ++j) s += values[j];
        if (Ncomp == 1) {
          if (s <= 0) {
            failed = true;
          } else {
            rbilines = count;
            // Normalises the weights to sum 1; for example, "3 1" gives 0.75 and 0.25.
            for (int32_t k = 1; k <= count; ++k) weights[k] = values[k] / s;
            Comp1.Fill(0);
          }
        } else {
          if (Ncomp == 2) Control1.bulkcount = count;
          if (s <= 0) {
            failed = true;
          } else {
            for (int32_t j = 1; j <= Control1.bulkcount; ++j)
              Comp1[j] += static_cast<double>(100.0f * weights[Ncomp - 1] * values[j]) / static_cast<double>(s);
            // After the last weighted line, Ncomp returns to 1 (one bulk), the block closes and
            // setbulk becomes yes.
            if (Ncomp == rbilines + 1) {
              Ncomp = 1;
              rbilines = 0;
              Control1.setbulk = Yes;
            }
          }
        }
      }
      if (failed) {
        Control1.rbi = No;
        kind = Wrongvalue;
      }
    }
    // A typed "no" or a failure also closes the block, so later readbulkinfo lines are passed
    // over.
    if (Control1.rbi == No) rbilines = 0;
  }

  void Setvar(const Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    Control1.setvar = choice;
    if (n <= nlead || choice == No) {
      Control1.setvar = No;
      return;
    }
    static const char* const names[] = {"invariant",     "univariant",  "divariant",   "trivariant",
                                        "quadrivariant", "quinivariant", "sextivariant"};
    // The index is the variance: "invariant" gives 0 and "sextivariant" gives 6.
    for (int32_t v = 0; v < 7; ++v) {
      if (words[nlead + 1] == names[v]) {
        Variance = v;
        return;
      }
    }
    kind = Wrongvalue;
    Control1.setvar = No;
  }

  void Take(Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    const Str14 key = words[1];
    // kind is reset for each line, so a report names only that line's problem.
    kind = 0;
    Carry(key, words, n, choice, nlead);
    if (kind != 0) Report(key);
  }

  void Carry(const Str14& key, Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    static const Choiceword plain[] = {
        {"rmath", &Control1.rmath},         {"gmath", &Control1.gmath},
        {"cmath", &Control1.cmath},         {"txmath", &Control1.txmath},
        {"smath", &Control1.smath},         {"xinsmath", &Control1.xinsmath},
        {"tabsmath", &Control1.tabsmath},   {"plotvex", &Control1.plotvex},
        {"noeinfo", &Control1.noeinfo},     {"nlerehelp", &Control1.nlerehelp},
        {"moreprec", &Control1.moreprec},   {"modesbynle", &Control1.modesbynle},
        {"zeromodeiso", &Control1.zeromodeiso}, {"calcsdnle", &Control1.calcsdnle},
        {"onebyone", &Control1.onebyone},   {"project", &Control1.project},
        {"pseudosection", &Control1.pseudosection}, {"pseudo", &Control1.pseudosection},
        {"splitbulk", &Control1.splitbulk}, {"onebulk", &Control1.onebulk},
        {"nomodeinfo", &Control1.nomodeinfo}, {"projcomp", &Control1.projcomp},
        {"projallcomp", &Control1.projallcomp}, {"allr", &Control1.allr},
        {"defsdaparams", &Controlg.defsdaparams}, {"usedefsda", &Controlg.usedefsda},
        {"lsqds", &Control1.lsqds},         {"allphases", &Control1.allphases},
        {"fluidexcess", &Control1.fluidexcess}, {"calcg", &Control1.calcg},
        {"pelmo", &Control1.pelmo},         {"dogmin", &Control1.dogmin},
        {"onedog", &Control1.onedog},       {"calch", &Control1.calch},
        {"calcv", &Control1.calcv},         {"calcs", &Control1.calcs},
        {"calcrho", &Control1.calcrho},     {"rhosolids", &Control1.rhosolids},
        {"calcah2o", &Control1.calcah2o},   {"calcmu", &Control1.calcmu},
        {"omitr", &Control1.omitr},         {"calctatp", &Controlg.calctatp},
        {"oldmethod", &Control1.oldmethod}, {"printguessform", &Control1.printguessform},
        {"printbulkinfo", &Control1.printbulkinfo}, {"incthermo", &Control1.incthermo},
        {"incax", &Control1.incax},         {"incnler", &Control1.incnler}};
    // Accepted for older scripts; they change nothing.
    static const char* const accepted[] = {"ptmath", "usebogus", "fluidpresent", "setallcomps", "readguess"};

    // Plain yes/no words are matched first; the old accepted words end the search with no effect.
    if (Setchoiceword(key, plain, choice)) return;
    for (const char* a : accepted)
      if (key == a) return;

    if (key == "infolevel") {
      Integerkeyword(words, n, Control1.infolevel);
    } else if (key == "calctype") {
      Integerkeyword(words, n, Controlg.calctype);
    } else if (key == "makeps") {
      Controlio.makeps = choice == Yes;
    } else if (key == "makeo") {
      Controlio.makeo = choice == Yes;
    } else if (key == "exbuff") {
      // Takes effect only when Fluidtype is Fluidphase at the time the line is read; otherwise the
      // word is set to no.
      Control1.exbuff = Fluidtype == Fluidphase ? choice : No;
    } else if (key == "fifi") {
      Control1.fifi = Fluidtype == Fluidphase ? choice : No;
    } else if (key == "seta" || key == "setlna") {
      Control1.seta = choice;
      if (n > nlead && choice != No) Lnaname = words[nlead + 1];
    } else if (key == "setmu") {
      Setmu(words, n, choice, nlead);
    } else if (key == "setmuaxes") {
      Setmuaxes(words, n, choice, nlead);
    } else if (key == "setmuzero") {
      Setmuzero(words, n, choice, nlead);
    } else if (key == "setiso") {
      Isopleth(words, n, choice, nlead, Control1.setiso, Control1.isoname, Control1.isovalues);
    } else if (key == "setmodeiso") {
      Isopleth(words, n, choice, nlead, Control1.setmodeiso, Control1.modeisoname, Control1.modeisovalues);
    } else if (key == "setetl") {
      Control1.setetl = choice;
      if (n - nlead >= 2 && choice != No) {
        Control1.etlname1 = words[nlead + 1];
        Control1.etlname2 = words[nlead + 2];
      }
    } else if (key == "setproject") {
      Setproject(words, n, choice, nlead);
    } else if (key == "setbulk") {
      Setbulk(words, n, choice, nlead);
    } else if (key == "mode") {
      // The opposite sense of nomodeinfo.
      Control1.nomodeinfo = choice == Yes ? No : choice == No ? Yes : Ask;
    } else if (key == "varstart") {
      Scriptinteger(words, n, Control1.varstart);
    } else if (key == "setexcess") {
      Namelistkeyword(words, n, choice, nlead, Control1.setexcess, Control1.excessnames, Control1.nexcess);
    } else if (key == "ignore" || key == "omit") {
      Namelistkeyword(words, n, choice, nlead, Control1.omit, Control1.omitnames, Control1.nomit);
    } else if (Defunctkeyword(key)) {
    } else if (int32_t which = Windowkeyword(key); which > 0) {
      int32_t status = 0;
      // The window keywords are read elsewhere; their status becomes this line's problem kind.
      Windowrelated(which, choice, nlead, words, n, status);
      kind = status;
    } else if (key == "setvar" || key == "setvariance") {
      Setvar(words, n, choice, nlead);
    } else if (key == "readbulkinfo" || key == "rbi") {
      Readbulkinfo(words, n, choice, nlead);
    } else {
      kind = Unrecognised;
    }
  }
};

}  // namespace

void Readcontrol1() {
  // Resetting first gives every unset word its default and starts Nprojplane, Ncomp and Nmu at 0,
  // which the handlers count up from.
  Defaultcontrol();
  // A new Reader for each script starts rbilines at -1 and the problem count at 0.
  Reader reader;
  Readscript(false, [&reader](Namelist& words, int32_t n, Yesnoask choice, int32_t nlead) {
    reader.Take(words, n, choice, nlead);
  });
  // Readscript has closed the datafile; the empty line follows the report.
  if (reader.problems > 0) Putstr(0, "", 1, Toresults);
}

}  // namespace kd
