/*
 * Decides whether a name would collide with an output file of the run. Outputrole compares a name
 * through Samefile with each output in a fixed order, and Suffixproblem builds the suffixed name
 * and asks Outputrole. Noteinput records each file read in Runinputs, which Promptoutfile later
 * checks.
 */
#include "io/runfiles.h"

#include <string>

#include "io/ioglobal.h"
#include "io/platform.h"
#include "io/strutil.h"

namespace kd {

Str255 Outputrole(const Str255& full, const Str255& mainname) {
  auto same = [&](const Str255& output) { return platform::Samefile(full.str(), output.str()); };
  // An output counts when its switch is set or its channel is open, so a name is guarded even
  // before that file is created.
  if ((Controlio.makelog || Channelopen(Tolog)) && same(Controlio.logfilename)) return "the log";
  if (!mainname.empty() && same(mainname)) return "the main output";
  if (Channelopen(Tomain) && same(Str255(Out.Name()))) return "the main output";
  if ((Controlio.makeps || Channelopen(Tops)) && same(Controlio.psfilename)) return "the PostScript output";
  if ((Controlio.makeo || Channelopen(Toplot)) && same(Controlio.plotfilename))
    return "the plotting-program output";
  return "";
}

Str255 Suffixproblem(const Str255& name, const Str14& suffix) {
  if (platform::Holdsseparator(suffix.view())) return "a suffix cannot hold \"/\"";
  // A datafile kdd<suffix>.txt has its main output kdo<suffix>.txt.
  const Str255 full = Insertsuffixquietly(name, suffix);
  const Str255 role = Outputrole(full, Insertsuffixquietly(Controlio.outfilename, suffix));
  if (!role.empty()) return "\"" + full + "\" is " + role;
  return "";
}

void Noteinput(const Str255& name) {
  // A name already listed is not added again.
  for (const std::string& input : Runinputs)
    if (input == name.str()) return;
  Runinputs.push_back(name.str());
}

}  // namespace kd
