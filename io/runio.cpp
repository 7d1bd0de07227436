/*
 * Starts and ends the run's input and output, and names its datafile and output files.
 * Initialiseio fills Bitv, reads the preferences and opens the log when asked; Iocleanup reports
 * memory figures and closes every open channel. Promptdatafile asks until it has a usable suffix,
 * then opens the datafile or falls back to Lookforfile's listing. Promptoutfile refuses any name
 * that is a run input. founddatafile is shared between Lookforfile and Dooutput.
 */
#include "io/runio.h"

#include <cstdio>

#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/prefs.h"
#include "io/runfiles.h"
#include "io/strutil.h"

namespace kd {

namespace {

bool founddatafile = false;

}  // namespace

Str255 Formatwhen(const platform::Datetime& when) {
  static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month out of range becomes 1, so the table index stays within 0..11.
  int month = when.month >= 1 && when.month <= 12 ? when.month : 1;
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d on %2d %s %04d", when.hour, when.minute,
                when.second, when.day, months[month - 1], when.year);
  return Str255(text);
}

void Makewhen() { Whenstring = Formatwhen(platform::Now()); }

void Initialiseio(const Str255& version) {
  // Bitv[k] is 2 to the power k for k 0..30; e.g. Bitv[3] is 8.
  for (int k = 0; k <= 30; ++k) Bitv[k] = int64_t{1} << k;
  Controlio.version = version;
  Dataopen = false;
  Whatsopen = Toscreen;
  platform::Output() << version.view() << "\n";
  Readprefs();
  // The log can be opened only now, since makelog is known only after the preferences are read.
  if (Controlio.makelog) {
    Promptoutfile(Controlio.logfilename, "", Logfile);
    Whatsopen |= Tolog;
    Putstr(0, "[display/print with fixed width font (eg Monaco)]", 2, Tolog);
  }
  Putstr(0, "", 1, Toscreenlog);
  Wstr.clear();
  Pstr.clear();
  Ostr.clear();
  Makewhen();
}

void Iocleanup() {
  if (Controlio.memorysniff) {
    const Str255 rule(std::string(56, '_'));
    Putstr(2, rule, 1, Toscreenlog);
    // The byte counts are divided by 1024 and shown in k.
    Putstr(0, "greatest stack = " + Int2str(static_cast<float>(Memoryinfo.greateststack) / 1024.0f) + "k", 1,
           Toscreenlog);
    Putstr(0,
           "smallest max heap block = " +
               Int2str(static_cast<float>(Memoryinfo.smallestmaxblock) / 1024.0f) + "k",
           1, Toscreenlog);
    Putstr(0, rule, 2, Toscreenlog);
    // The answer to the question is not used.
    Query("exit");
  }
  Putstr(0, "", 1, Whatsopen);
  if (Dataopen) Data.Close();
  if (Channelopen(Tomain)) Out.Close();
  if (Channelopen(Tolog)) Logfile.Close();
  if (Channelopen(Tops)) {
    // The PostScript output is ended with showpage before it is closed.
    Psfile.Write("\nshowpage\n");
    Psfile.Close();
  }
  if (Channelopen(Toplot)) Ofile.Close();
  Whatsopen = 0;
}

Str255 Promptdatafile(const Str255& name, const Str14& suffix, platform::Textfile& f) {
  Str14 given = suffix;
  // An empty suffix skips the check and goes straight to the prompt.
  Str255 problem = given.empty() ? Str255() : Suffixproblem(name, given);
  if (given.empty() || !problem.empty()) {
    const Str255 question = "data filename: suffix in '" + name + "'";
    Promptstring(problem.empty() ? question : Str255(problem + " - try again: " + question), given);
    // The prompt repeats with the reason until Suffixproblem finds nothing wrong.
    while (!(problem = Suffixproblem(name, given)).empty())
      Promptstring(problem + " - try again: " + question, given);
  }
  Str255 full = Insertsuffix(name, given);
  if (Fileavailable(f, full)) {
    // Fileavailable left f open; this opens it again from its start.
    f.Openread();
    Noteinput(full);
    return full;
  }
  if (!Query("file does not exist: would you like me to look for it"))
    Errorexit("promptdatafile", "datafile needed", 0);
  full = Lookforfile(name, "txt");
  // A name picked from the listing has not passed Suffixproblem, so it is checked against the
  // outputs here.
  const Str255 role = Outputrole(full, Str255());
  if (!role.empty()) Errorexit("promptdatafile", "\"" + full + "\" is " + role + " of this run", 0);
  if (!Fileavailable(f, full))
    Errorexit("promptdatafile", "no file \"" + full + "\" available", 0);
  Noteinput(full);
  return full;
}

void Dooutput(const Str255& name) {
  platform::Output() << name.view() << "\n";
  founddatafile = true;
}

// Both parameters are unused; every file under the working folder that matches kdd*.txt is printed
// through Dooutput, which sets founddatafile.
Str255 Lookforfile(const Str255&, const Str255&) {
  founddatafile = false;
  for (const std::string& path : platform::Listfiles("kdd*.txt")) Dooutput(path);
  if (!founddatafile) Errorexit("lookforfile", "no datafiles in this directory", 0);
  Str14 answer;
  Promptstring("name of file you want", answer);
  // The listing shows paths from the working directory as "./name"; a name
  // typed back that way would start with a dot, which the datafile reader
  // refuses, so the "./" is dropped.
  std::string_view typed = answer.view();
  if (typed.substr(0, 2) == "./") typed.remove_prefix(2);
  return Str255(typed);
}

Str255 Promptoutfile(const Str255& name, const Str14& suffix, platform::Textfile& f) {
  Str255 full = Insertsuffix(name, suffix);
  // The last guard of the run's inputs and of the folders around the working
  // one: a suffix from a name picked in the listing can still carry a "/".
  if (platform::Holdsseparator(suffix.view()))
    Errorexit("promptoutfile", "output file \"" + full + "\" not made: a suffix cannot hold \"/\"", 0);
  // Samefile also catches a link to an input or another spelling of its name.
  for (const std::string& input : Runinputs)
    if (platform::Samefile(full.str(), input))
      Errorexit("promptoutfile", "output file \"" + full + "\" not made: it is an input file of this run", 0);
  f.Bind(full.str());
  f.Create();
  return full;
}

}  // namespace kd
