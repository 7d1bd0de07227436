#include "control/startout.h"

#include <string>

#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/runio.h"
#include "io/strutil.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

bool Wantnewfiles() {
  if (Bigloop == 1 && Littleloop == 1) return true;
  if (Littleloop == 1) return !Query("put output in same output file");
  if (Samestring(Olddatafilenamesuffix, Datafilenamesuffix)) return false;
  return !Query("put output in same output file");
}

void Announce(const char* what, const Str255& name) {
  Putstr(0, std::string(what) + "\"" + name + "\"", 1, Toscreenlog);
}

}  // namespace

void Startout() {
  if (!Wantnewfiles()) {
    // 46 asterisks start a new pass of the menu, 52 equals signs a repeat.
    Putstr(0, Littleloop == 1 ? std::string(46, '*') : std::string(52, '='), 1, Toresults);
    return;
  }

  if (Channelopen(Tomain)) {
    Out.Close();
    Whatsopen &= ~Tomain;
  }
  if (Controlio.makelog) Announce("log output is in ", Controlio.logfilename);

  Str255 full = Promptoutfile(Controlio.outfilename, Datafilenamesuffix, Out);
  Announce("main output is in the file, ", full);
  Whatsopen |= Tomain;
  Putstr(0, "[display/print with fixed width font (eg Monaco)]", 2, Tomain);

  // The PostScript and plotting files carry no datafile suffix. A file opened
  // by an earlier calculation stays open when its switch is now off.
  if (Controlio.makeps) {
    Psfile.Close();
    full = Promptoutfile(Controlio.psfilename, Str14(), Psfile);
    Announce("postscript output is in the file, ", full);
    Whatsopen |= Tops;
    Postscriptsetup();
  }
  if (Controlio.makeo) {
    Ofile.Close();
    full = Promptoutfile(Controlio.plotfilename, Str14(), Ofile);
    Announce("other (eg plotvex) output is in the file, ", full);
    Whatsopen |= Toplot;
  }

  Putstr(0, "", 1, Tolog);
  Putstr(0, Controlio.version + "  running at " + Whenstring + ", with", 1, Tomainlog);
  Putstr(0, When1, 2, Tomainlog);
}

}  // namespace kd
