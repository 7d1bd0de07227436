/*
 * Stops the run after bad data or an impossible state: Errorexit writes a report to the screen,
 * waits for a line, writes it to the main output and log, closes the files and throws Runend with
 * Statusfatal. Heapinc and Heapdec keep a running byte total in Memoryinfo and print it in
 * kilobytes when monitorheap is set.
 */
#include "io/errorexit.h"

#include <cmath>
#include <iostream>

#include "io/ioglobal.h"

#ifndef KD_CONTACT_LINE
// The contact line and both addresses can be replaced by defining these macros when building.
#define KD_CONTACT_LINE "please report this to the KORVANDELL maintainers at "
#endif
#ifndef KD_CONTACT_ADDRESS
#define KD_CONTACT_ADDRESS "korvandell-support@example.org"
#endif
#ifndef KD_CONTACT_ADDRESS_LOG
#define KD_CONTACT_ADDRESS_LOG "korvandell-log@example.org"
#endif

namespace kd {

namespace {
// Set while a report is being written, so a nested Errorexit throws at once.
bool inerrorexit = false;

// The report lines up to the internal-error notice, with the given contact address.
std::string Report(const Str255& where, const Str255& what, int32_t kind, const char* address) {
  std::string s = "\n\n BOMBED in " + where.str() + " : " + what.str() + "\n\n";
  // Kind 1 adds the internal-error notice with the contact address; any other kind gives only the
  // BOMBED lines.
  if (kind == 1) {
    s += "\n\xA5\xA5\xA5\xA5\xCA" "This shouldn't have happened... \xA5\xA5\xA5\xA5\n";
    s += std::string(KD_CONTACT_LINE) + address + "\n";
    s += "with full details, relevant files etc etc\n\n";
  }
  return s;
}

std::string Kilobytes(int64_t total) {
  // Rounded to the nearest kilobyte: 1536 bytes give 2, 1535 give 1.
  double k = std::round(static_cast<double>(total) / 1024.0);
  return std::to_string(static_cast<long long>(k));
}
}  // namespace

void Pauseline() {
  std::string discard;
  platform::Readconsole(discard);
}

void Errorexit(const Str255& where, const Str255& what, int32_t kind) {
  // A failure while the report is being written must not start another one.
  if (inerrorexit) throw Runend{Statusfatal};
  inerrorexit = true;
  // The guard clears the flag when Runend leaves this function, so a later Errorexit reports
  // again.
  struct Guard {
    ~Guard() { inerrorexit = false; }
  } guard;

  // Channels are tested by bit number as in Channelset: 0 screen, 2 main output, 3 log, 4
  // PostScript, 5 plotting-program file.
  auto channelopen = [](int member) { return (Whatsopen & (int64_t{1} << member)) != 0; };
  if (channelopen(0)) {
    std::ostream& out = platform::Output();
    out << Report(where, what, kind, KD_CONTACT_ADDRESS) << "\nhit return to exit program\n";
    Pauseline();
  }
  if (channelopen(2)) Out.Write(Report(where, what, kind, KD_CONTACT_ADDRESS));
  // The log's report carries its own contact address.
  if (channelopen(3)) Logfile.Write(Report(where, what, kind, KD_CONTACT_ADDRESS_LOG));
  // The data file is closed by its own flag, as it has no channel bit.
  if (Dataopen) Data.Close();
  if (channelopen(2)) Out.Close();
  if (channelopen(3)) Logfile.Close();
  if (channelopen(4)) Psfile.Close();
  if (channelopen(5)) Ofile.Close();
  platform::Output().flush();
  throw Runend{Statusfatal};
}

void Heapinc(const Str14& what, int64_t bytes) {
  Memoryinfo.heaptotal += bytes;
  if (Controlio.monitorheap) {
    platform::Output() << "successfully allocated space for " << what.view() << "\n"
                       << "with " << what.view() << ", heap size now "
                       << Kilobytes(Memoryinfo.heaptotal) << "k\n";
  }
}

void Heapdec(const Str14& what, int64_t bytes) {
  Memoryinfo.heaptotal -= bytes;
  if (Controlio.monitorheap) {
    platform::Output() << "successfully disposed of space for " << what.view() << "\n"
                       << "without " << what.view() << ", heap size now "
                       << Kilobytes(Memoryinfo.heaptotal) << "k\n";
  }
}

void Memorysniffer(const Str255&) {}

}  // namespace kd
