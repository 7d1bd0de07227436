#include "control/startout.h"

#include <string>

#include "io/bitsets.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/runio.h"
#include "io/strutil.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

// Channel members of the output files.
constexpr int32_t Mainmember = 2;
constexpr int32_t Psmember = 4;
constexpr int32_t Plotmember = 5;

bool Wantnewfiles() {
  if (Bigloop == 1 && Littleloop == 1) return true;
  if (Littleloop == 1) return !Query("put output in same output file");
  if (Samestring(Olddatafilenamesuffix, Datafilenamesuffix)) return false;
  return !Query("put output in same output file");
}

void Announce(const char* what, const Str255& name) {
  Putstr(0, std::string(what) + "\"" + name + "\"", 1, 9);
}

}  // namespace

void Startout() {
  if (!Wantnewfiles()) {
    // 46 asterisks start a new pass of the menu, 52 equals signs a repeat.
    Putstr(0, Littleloop == 1 ? std::string(46, '*') : std::string(52, '='), 1, 13);
    return;
  }

  if (Btst(Whatsopen, Mainmember)) {
    Out.Close();
    Whatsopen &= ~(Channelset{1} << Mainmember);
  }
  if (Controlio.makelog) Announce("log output is in ", Controlio.logfilename);

  Str255 full = Promptoutfile(Controlio.outfilename, Datafilenamesuffix, Out);
  Announce("main output is in the file, ", full);
  Bset(Whatsopen, Mainmember);
  Putstr(0, "[display/print with fixed width font (eg Monaco)]", 2, 4);

  // The PostScript and plotting files carry no datafile suffix. A file opened
  // by an earlier calculation stays open when its switch is now off.
  if (Controlio.makeps) {
    Psfile.Close();
    full = Promptoutfile(Controlio.psfilename, Str14(), Psfile);
    Announce("postscript output is in the file, ", full);
    Bset(Whatsopen, Psmember);
    Postscriptsetup();
  }
  if (Controlio.makeo) {
    Ofile.Close();
    full = Promptoutfile(Controlio.plotfilename, Str14(), Ofile);
    Announce("other (eg plotvex) output is in the file, ", full);
    Bset(Whatsopen, Plotmember);
  }

  Putstr(0, "", 1, 8);
  Putstr(0, Controlio.version + "  running at " + Whenstring + ", with", 1, 12);
  Putstr(0, When1, 2, 12);
}

}  // namespace kd
