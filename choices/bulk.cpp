/*
 * Turns answers from the script or the dialogue into the bulk compositions Comp1 and Comp2 and
 * their count Ncomp. Readcomps drives the run: Setter picks the bulk components, and the automatic
 * fluid is taken out of them for a while. Scriptline or Dialogue then fills a Bulkwork with one
 * composition or the two ends of a line. Onecomposition or Linecompositions writes the globals,
 * logs a script block and reports. Last, the fluid is put back at its place and every amount is
 * scaled to a total of 100.
 */
#include "choices/bulk.h"

#include <cmath>

#include "choices/bulkfromphases.h"
#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// What one call of Readcomps works with.
struct Bulkwork {
  // one holds a single composition; first and second hold the ends of a line. All are in compact
  // order.
  Bulkvector one, first, second;
  bool fromscript = false;
  bool onechosen = false;   // one composition taken from within the script's line
  bool partchosen = false;  // a part of the script's line taken
  // Filled by Setint. Entry k is whole only when it is whole in Comp1 and, for a line, in Comp2
  // too.
  Arr<bool, 1, Maxcomp> whole;  // amounts within 0.005 of a whole number
  // True when every entry is whole, so all amounts are printed as integers 4 wide.
  bool allwhole = false;
};

// The automatic fluid's amount, set beside the 100 of the given components.
constexpr double Autofluidamount = 120.0;

// A value counts as whole when it lies within 0.005 of Roundtol's result for it. For example,
// 12.004 is whole and 12.01 is not.
bool Wholenumber(double x) { return std::fabs(x - static_cast<double>(Roundtol(x))) < 0.005; }

void Setint(Bulkwork& w) {
  w.allwhole = true;
  for (int32_t k = 1; k <= Nuvleft; ++k) {
    // For one composition (Ncomp 1) only Comp1 is checked, so Ncomp must be set before this is
    // called.
    w.whole[k] = Wholenumber(Comp1[k]) && (Ncomp == 1 || Wholenumber(Comp2[k]));
    if (!w.whole[k]) w.allwhole = false;
  }
}

Str255 Wholetext(int32_t n) { return Int2str(static_cast<float>(n)); }

void Nameline(const Bulkwork& w, Str255& line) {
  line.clear();
  // The width matches the one Amountline uses, so each name sits above its column of amounts.
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c]) Addstr(Compname[c], w.allwhole ? 4 : 6, line);
}

void Amountline(const Bulkwork& w, const Arr<double, 1, Maxcomp>& comp, Str255& line) {
  line.clear();
  for (int32_t k = 1; k <= Nuvleft; ++k) {
    const float amount = static_cast<float>(comp[k]);
    // There are three formats: all integers 4 wide, this entry as an integer 6 wide, or two
    // decimals 6 wide.
    if (w.allwhole)
      Addint(static_cast<float>(Roundtol(comp[k])), 4, line);
    else if (w.whole[k])
      Addint(amount, 6, line);
    else
      Addreal(amount, 2, true, 6, line);
  }
}

// Amounts as the script line "setbulk" takes them.
void Addamounts(const Bulkvector& amounts, Str255& line) {
  for (int32_t k = 1; k <= Nuvleft; ++k) Addreal(amounts[k], 2, true, 7, line);
}

void Compositionheading(bool fromscript) {
  Wstr = "composition";
  if (fromscript) Addstr(" (from script)", 0, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

void Openscriptblock() {
  Putstr(1, "% [script to enter the bulk composition info]", 1, Tolog);
  Putstr(0, Scriptrule, 1, Tolog);
}

void Closescriptblock() {
  Putstr(0, Scriptrule, 2, Tolog);
  Putstr(0, "[script for entering the bulk composition info in log file]", 1, Toscreen);
}

// The molar mass of a component: its oxide's, or, for a component named after
// its element (datasets written without oxygen), the element's share of the
// oxide once the oxygen is taken off. false for a name in neither list.
bool Molarmass(const Str5& name, float& mass) {
  // Oxide names are searched first, so a name found in both lists takes the oxide's mass.
  for (int32_t i = 1; i <= Maxcomp; ++i) {
    if (Oxname[i] == name) {
      mass = Molwt[i];
      return true;
    }
  }
  for (int32_t i = 1; i <= Maxcomp; ++i) {
    if (Elname[i] == name && Metals[i] > 0) {
      // For example, a molar mass of 60 with 2 oxygens and 1 metal gives (60 - 32) / 1 = 28.
      mass = (Molwt[i] - 16.0f * static_cast<float>(Oxygens[i])) / static_cast<float>(Metals[i]);
      return true;
    }
  }
  return false;
}

// The mass of a composition of the bulk components; 0 when a component's
// molar mass is unknown.
float Bulkmass(const Bulkvector& amounts) {
  float mass = 0.0f;
  int32_t k = 0;
  // k advances only on bulk components, so amounts[k] stays in step with component c.
  for (int32_t c = 1; c <= Nuv; ++c) {
    if (!Bcomps[c]) continue;
    ++k;
    float molarmass = 0.0f;
    if (!Molarmass(Compname[c], molarmass)) return 0.0f;
    const float product = amounts[k] * molarmass;
    // The amounts add up to 100, so dividing by 100 gives the mass for a total amount of one.
    mass = mass + product / 100.0f;
  }
  return mass;
}

// Asks for the amounts until they add up to more than 0, and scales them to 100.
void Askamounts(const Str255& question, Bulkvector& amounts) {
  for (;;) {
    // n is reset on every pass, because Promptreals returns in it how many values were typed.
    int32_t n = Nuvleft;
    Promptreals(question, amounts, n);
    if (Makepa(amounts)) return;
    Putstr(0, "amounts must add up to more than 0 - try again", 1, Toscreenlog);
  }
}

// A p of 0 gives first and a p of 1 gives second; values in between lie on the straight line.
void Mixpoints(const Bulkvector& first, const Bulkvector& second, double p, Bulkvector& mixed) {
  for (int32_t k = 1; k <= Nuvleft; ++k)
    mixed[k] = static_cast<float>((1.0 - p) * first[k] + p * second[k]);
}

// The script holds a line of compositions: one composition from within it, a
// part of it, or the whole. True when a line follows.
bool Scriptline(Bulkwork& w) {
  // The word is read before Promptcontrol can answer it. The choice is only announced when it was
  // preset and not asked.
  const bool oneask = Control1.onebulk == Ask;
  Promptcontrol("select one bulk composition within the range specified", Control1.onebulk);
  for (int32_t k = 1; k <= Nuvleft; ++k) {
    w.first[k] = static_cast<float>(Comp1[k]);
    w.second[k] = static_cast<float>(Comp2[k]);
  }
  if (Control1.onebulk == Yes) {
    if (!oneask) Putstr(0, "making one bulk composition within the range specified,", 1, Toscreenlog);
    double p = 0;
    Promptreal("proportion across bulk composition range to use", p);
    // Out-of-range proportions are clamped to 0..1 rather than refused.
    if (p < 0) p = 0;
    if (p > 1) p = 1;
    Control1.bulkproportion = static_cast<float>(p);
    for (int32_t k = 1; k <= Nuvleft; ++k) w.one[k] = static_cast<float>((1.0 - p) * Comp1[k] + p * Comp2[k]);
    w.onechosen = true;
    return false;
  }

  const bool splitask = Control1.splitbulk == Ask;
  Promptcontrol("select a bulk composition range within the range specified", Control1.splitbulk);
  // No keeps the whole line as the script gives it, with Ncomp unchanged.
  if (Control1.splitbulk == No) return true;
  w.partchosen = true;
  if (!splitask) Putstr(0, "making a bulk composition range within the range specified,", 1, Toscreenlog);
  Namelist words;
  int32_t n = 0;
  Promptstrings("start and finish proportions across bulk composition range", words, n);
  bool accepted = false;
  // With no words, the whole range is accepted and Prop1 0, Prop2 1 remain; only the increments
  // are asked.
  if (n == 0) {
    accepted = true;
  } else if (n == 1) {
    const int32_t kind = Whatisstring(words[1]);
    if (Isnumber(kind)) {
      const double p = Getreal(kind, words[1], "first proportion");
      // A single proportion from 0 up to but not including 1 picks one composition. Any other
      // single word falls through with accepted false, and the whole line is kept.
      if (p >= 0 && p < 1) {
        Prop1 = p;
        Control1.bulkproportion = static_cast<float>(p);
        w.onechosen = true;
        Mixpoints(w.first, w.second, p, w.one);
        return false;
      }
    }
  } else {
    const int32_t kind1 = Whatisstring(words[1]);
    const int32_t kind2 = Whatisstring(words[2]);
    if (Isnumber(kind1) && Isnumber(kind2)) {
      const double start = Getreal(kind1, words[1], "first proportion");
      const double finish = Getreal(kind2, words[2], "second proportion");
      // The ends must satisfy 0 <= start < finish <= 1, or the whole line is kept with its own
      // Ncomp.
      if (start >= 0 && start < 1 && start < finish && finish <= 1) {
        accepted = true;
        Prop1 = start;
        Prop2 = finish;
        for (int32_t k = 1; k <= Nuvleft; ++k) {
          // Both new ends come from the original ends. For example, 0.2 and 0.6 of a line from 10
          // to 60 give 20 and 40.
          Comp1[k] = (1.0 - Prop1) * w.first[k] + Prop1 * w.second[k];
          Comp2[k] = (1.0 - Prop2) * w.first[k] + Prop2 * w.second[k];
          w.first[k] = static_cast<float>(Comp1[k]);
          w.second[k] = static_cast<float>(Comp2[k]);
        }
      }
    }
  }
  if (accepted) {
    // The default is 100 increments when the answer is missing, not an integer or outside 2..100.
    Ncomp = 101;
    Promptstrings("how many increments (max = 100)", words, n);
    if (n >= 1 && Whatisstring(words[1]) == Wordinteger) {
      const int32_t increments = Getinteger(Wordinteger, words[1], "no increments");
      if (increments >= 2 && increments <= 100) Ncomp = increments + 1;
    }
  }
  return true;
}

// The four ways of stating the compositions. True when a line follows.
bool Dialogue(Bulkwork& w) {
  Putstr(1, "specifying bulk compositions", 2, Toscreenlog);
  Putstr(0, "how to specify bulk compositions:", 1, Toscreenlog);
  Putstr(0, " 0: one composition - in terms of components (oxides)", 1, Toscreenlog);
  Putstr(0, " 1: on a line between two points - in terms of components (oxides)", 1, Toscreenlog);
  Putstr(0, " 2: on a line between two points - in terms of mineral end-members", 1, Toscreenlog);
  Putstr(0, " 3: one composition - in terms of 'single' phase compositions", 1, Toscreenlog);
  int32_t code = 0;
  Promptinteger("code", code);
  // A code outside 0..3 falls back to 0, a single composition.
  if (code < 0 || code > 3) code = 0;
  if (Control1.exbuff == Yes && (code == 2 || code == 3))
    Putstr(1, "(for external buffering, the CO2 and H2O in solids will be ignored)", 2, Toscreenlog);
  Pstr = "components to be specified : ";
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c]) Addstr(Compname[c] + " ", 0, Pstr);
  Putstr(1, Pstr, 1, Toscreenlog);
  // Codes 1 and 2 give a line; codes 0 and 3 give one composition.
  switch (code) {
    case 1:
      Askamounts("first point (will be normalised to a 100)", w.first);
      Askamounts("second point (will be normalised to a 100)", w.second);
      return true;
    case 2:
      Endmemberline(w.first, w.second);
      return true;
    case 3:
      Phasemix(w.one);
      return false;
    default:
      Askamounts("the composition (will be normalised to a 100)", w.one);
      return false;
  }
}

void Onecomposition(Bulkwork& w) {
  Ncomp = 1;
  // One composition is both ends of its line.
  for (int32_t k = 1; k <= Nuvleft; ++k) Comp1[k] = Comp2[k] = w.one[k];
  if (!w.fromscript) {
    Openscriptblock();
    Wstr = "setbulk ask ";
    Addamounts(w.one, Wstr);
    Putstr(0, Wstr, 1, Tolog);
    Closescriptblock();
  }
  Setint(w);
  // The heading says "from script" only when the script's composition was used unchanged.
  Compositionheading(w.fromscript && !w.onechosen);
  Nameline(w, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Amountline(w, Comp1, Wstr);
  if (w.onechosen) {
    Addstr(" (", 0, Wstr);
    Addreal(Control1.bulkproportion, 3, true, 0, Wstr);
    Addstr(" across original range)", 0, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
  if (Control1.calcrho == Yes) Bulkwt = Bulkmass(w.one);
}

// The compositions shown in the table of a line: 1, 1 + s, ..., 1 + q s, and
// the last one as well when the step does not reach it.
void Linetable(const Bulkwork& w) {
  // The column step s grows with the count. For Ncomp 31, s is 5 and q is 6, and 1 + 30 reaches
  // 31. For Ncomp 14, s is 2 and q is 6, and 1 + 12 = 13 falls short, so column 14 is added apart.
  const int32_t s = Ncomp <= 11 ? 1 : Ncomp <= 21 ? 2 : Ncomp <= 51 ? 5 : 10;
  const int32_t q = (Ncomp - 1) / s;
  const bool lastapart = 1 + q * s != Ncomp;
  // This is the fraction along the line of column 1 + k s.
  auto place = [&](int32_t k) { return static_cast<double>(k * s) / static_cast<double>(Ncomp - 1); };

  Wstr.clear();
  Addstr("pos", -6, Wstr);
  Addstr("1", 6, Wstr);
  for (int32_t k = 1; k <= q; ++k) Addint(static_cast<float>(1 + k * s), 6, Wstr);
  if (lastapart) Addint(static_cast<float>(Ncomp), 6, Wstr);
  if (w.partchosen) Addstr("   (in this range)", 0, Wstr);
  Putstr(0, Wstr, 1, Tomainlog);

  Wstr.clear();
  Addstr("prop", -6, Wstr);
  Addreal(static_cast<float>(Prop1), 3, true, 6, Wstr);
  // Proportions are shown on the original line, mapped from 0..1 of this range onto Prop1..Prop2.
  for (int32_t k = 1; k <= q; ++k) Addreal(static_cast<float>(Prop1 + place(k) * (Prop2 - Prop1)), 3, true, 6, Wstr);
  if (lastapart) Addreal(static_cast<float>(Prop2), 3, true, 6, Wstr);
  if (w.partchosen) Addstr("   (of overall range)", 0, Wstr);
  Putstr(0, Wstr, 1, Tomainlog);

  int32_t row = 0;
  // row counts bulk components only, matching the compact order of first and second.
  for (int32_t c = 1; c <= Nuv; ++c) {
    if (!Bcomps[c]) continue;
    ++row;
    Wstr.clear();
    Addstr(Compname[c], 6, Wstr);
    Addreal(w.first[row], 2, true, 6, Wstr);
    for (int32_t k = 1; k <= q; ++k) {
      const double f = place(k);
      Addreal(static_cast<float>((1.0 - f) * w.first[row] + f * w.second[row]), 2, true, 6, Wstr);
    }
    if (lastapart) Addreal(w.second[row], 2, true, 6, Wstr);
    Putstr(0, Wstr, 1, Tomainlog);
  }
}

void Linecompositions(Bulkwork& w) {
  int32_t n = 0;
  // From a script, the count comes from Ncomp set earlier, either from the script itself or from
  // Scriptline.
  if (w.fromscript) {
    n = Ncomp - 1;
  } else {
    Promptinteger("how many increments (max = 100)", n);
    if (n > 100 || n < 1) {
      Putstr(0, n > 100 ? "max no = 100 - try again" : "must be greater than 0 - try again", 1, Toscreenlog);
      Promptinteger("how many increments", n);
      // After a second invalid answer, 10 increments are used.
      if (n > 100 || n < 1) n = 10;
    }
  }
  Ncomp = n + 1;
  for (int32_t k = 1; k <= Nuvleft; ++k) {
    Comp1[k] = w.first[k];
    Comp2[k] = w.second[k];
  }
  // The log gets two setbulk lines: the first end, then the second with "ask" and the increment
  // count.
  if (!w.fromscript) {
    Openscriptblock();
    Wstr = "setbulk     ";
    Addamounts(w.first, Wstr);
    Putstr(0, Wstr, 1, Tolog);
    Wstr = "setbulk ask ";
    Addamounts(w.second, Wstr);
    Addint(static_cast<float>(n), 5, Wstr);
    Putstr(0, Wstr, 1, Tolog);
    Closescriptblock();
  }
  Setint(w);
  Compositionheading(w.fromscript && !w.partchosen);
  Nameline(w, Wstr);
  Putstr(0, Wstr, 1, Toscreen);
  Amountline(w, Comp1, Wstr);
  Putstr(0, Wstr, 1, Toscreen);
  Amountline(w, Comp2, Wstr);
  Addstr("      (", 0, Wstr);
  Addstr(Wholetext(n), 0, Wstr);
  Addstr(" increments", 0, Wstr);
  if (w.partchosen) {
    Addstr(" across ", 0, Wstr);
    Addreal(static_cast<float>(Prop1), 3, true, 0, Wstr);
    Addstr(" to ", 0, Wstr);
    Addreal(static_cast<float>(Prop2), 3, true, 0, Wstr);
    Addstr(" of original range", 0, Wstr);
  }
  Addstr(")", 0, Wstr);
  Putstr(0, Wstr, 1, Toscreen);
  Linetable(w);
  if (Control1.calcrho == Yes) {
    Bulkwt1 = Bulkmass(w.first);
    Bulkwt2 = Bulkmass(w.second);
  }
}

// Puts the fluid's amount at its place among the bulk components, behind it
// moving up by one.
void Insertfluid(Arr<double, 1, Maxcomp>& comp, int32_t place, int32_t n) {
  // Entries from place to n - 1 move up one. For example, with place 2 and n 4, comp[4] gets
  // comp[3], comp[3] gets comp[2], and comp[2] gets the fluid amount.
  for (int32_t k = n; k > place; --k) comp[k] = comp[k - 1];
  comp[place] = Autofluidamount;
}

}  // namespace

// A component is marked when a fluid buffer, the log activity or a chemical potential fixes it.
// Marked components are excluded and Nuvleft is lowered by one for each.
void Setter() {
  Arr<bool, 1, Maxcomp> marked;
  const Control1record& c = Control1;
  const bool properties =
      c.calcg == Yes || c.calch == Yes || c.calcs == Yes || c.calcv == Yes || c.calcrho == Yes;
  // The run stops here, before any component is marked.
  if (properties && c.exbuff == Yes) Errorexit("setter", "mixing exbuff and calcg/calcv etc not possible", 0);
  auto mark = [&](int32_t component) {
    // Positions outside 1..Nuv, such as 0 for an unset column, mark nothing.
    if (component >= 1 && component <= Nuv) marked[component] = true;
  };
  if (c.exbuff == Yes) {
    mark(H2ocol);
    mark(Co2col);
  }
  if (Lnapos > 0) mark(Lnacol);
  if (Muposx > 0) {
    mark(Muposx);
    mark(Muposy);
  }
  for (int32_t i = 1; i <= Nmunames; ++i) mark(Muposs[i]);
  Nuvleft = Nuv;
  for (int32_t k = 1; k <= Nuv; ++k) {
    Bcomps[k] = !marked[k];
    if (marked[k]) --Nuvleft;
  }
}

bool Makepa(Bulkvector& amounts) {
  double sum = 0;
  for (int32_t k = 1; k <= Nuvleft; ++k) sum = sum + amounts[k];
  // The negated test also refuses a sum that is NaN.
  if (!(sum > 0)) return false;
  for (int32_t k = 1; k <= Nuvleft; ++k) {
    // For example, amounts 1 and 3 become 25 and 75.
    const float scaled = amounts[k] * 100.0f;
    amounts[k] = static_cast<float>(scaled / sum);
  }
  return true;
}

void Bulkamounts(const Arr<int32_t, 1, Maxcomp>& comp, Bulkvector& amounts) {
  amounts.Fill(0.0f);
  int32_t k = 0;
  // k advances only on bulk components, so the result is in compact order.
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c])
      amounts[++k] = static_cast<float>(static_cast<double>(comp[c]) / static_cast<double>(Compdiv[c]));
}

void Readcomps() {
  Prop1 = 0;
  Prop2 = 1;
  Bulkwork w;
  Setter();

  // The fluid in excess is added to every composition afterwards, so it is
  // not asked for; a fluid component that is no bulk component anyway stays
  // as it is.
  int32_t fluid = 0;
  // H2O is preferred; CO2 is used only when there is no H2O column.
  if (Autoaddf) fluid = H2ocol > 0 ? H2ocol : Co2col;
  if (fluid > 0 && !Bcomps[fluid]) fluid = 0;
  // These are saved so the fluid can be put back after the compositions are read without it.
  const int32_t savednuvleft = Nuvleft;
  const Arr<bool, 1, Maxcomp> savedbcomps = Bcomps;
  if (fluid > 0) {
    Bcomps[fluid] = false;
    --Nuvleft;
  }
  // Stops the run when the fluid was the only bulk component left, since there is nothing to ask
  // for.
  if (Nuvleft <= 0) Errorexit("readcomps", "no bulk components to give a composition of", 0);

  // The datafile's compositions are offered only when their count equals the bulk components, with
  // the fluid left out.
  if (Control1.setbulk != No && Control1.bulkcount == Nuvleft) {
    Promptcontrol("use bulk compositions specified in datafile for pseudosection", Control1.setbulk);
    w.fromscript = Control1.setbulk == Yes;
  }
  bool line = false;
  if (w.fromscript) {
    // A single script composition is taken as it stands, without the line dialogue.
    if (Ncomp == 1) {
      for (int32_t k = 1; k <= Nuvleft; ++k) w.one[k] = static_cast<float>(Comp1[k]);
    } else {
      line = Scriptline(w);
    }
  } else {
    line = Dialogue(w);
  }
  if (line)
    Linecompositions(w);
  else
    Onecomposition(w);

  if (fluid > 0) {
    int32_t place = 0;
    // place is the fluid's compact index among the restored bulk components.
    for (int32_t c = 1; c <= fluid; ++c)
      if (savedbcomps[c]) ++place;
    Insertfluid(Comp1, place, savednuvleft);
    if (Ncomp > 1) Insertfluid(Comp2, place, savednuvleft);
    Nuvleft = savednuvleft;
    Bcomps = savedbcomps;
    for (int32_t k = 1; k <= Nuvleft; ++k) {
      // The non-fluid amounts add up to 100 and the fluid is 120, so dividing by 2.2 brings the
      // total back to 100. For example, 100 becomes about 45.45 and the fluid about 54.55.
      Comp1[k] = Comp1[k] * 100.0 / (100.0 + Autofluidamount);
      // One composition is both ends of its line, the fluid included.
      if (Ncomp > 1)
        Comp2[k] = Comp2[k] * 100.0 / (100.0 + Autofluidamount);
      else
        Comp2[k] = Comp1[k];
    }
  }
}

}  // namespace kd
