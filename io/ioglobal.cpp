/*
 * Sets the shared input/output state to its start values: default preferences and file names and
 * the ordinal words at start-up, and, for tests, a full reset that closes every file and restores
 * the console first.
 */
#include "io/ioglobal.h"

namespace kd {

namespace {
// Ordinal words of the datafile reader's context texts, at most 5 characters.
constexpr const char* Ordinals[50] = {
    "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th",
    "11th", "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th",
    "21st", "22nd", "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th",
    "31st", "32nd", "33rd", "34th", "35th", "36th", "37th", "38th", "39th", "40th",
    "41st", "42nd", "43rd", "44th", "45th", "46th", "47th", "48th", "49th", "50th"};
}  // namespace

void Defaultcontrolio(Controliorecord& c) {
  // Only the version survives; every other field goes back to the Controliorecord defaults before
  // the file names are set.
  Str255 version = c.version;
  c = Controliorecord{};
  c.version = version;
  c.filecreator = "R*ch";
  c.datafilename = "kdd.txt";
  c.outfilename = "kdo.txt";
  c.logfilename = "kdlog.txt";
  c.plotfilename = "kddr.txt";
  c.psfilename = "kdps.txt";
}

void init_Ioglobal() {
  Defaultcontrolio(Controlio);
  // Nth[k] is the k-th ordinal word, e.g. Nth[1] = "1st" and Nth[22] = "22nd".
  for (int k = 1; k <= 50; ++k) Nth[k] = Ordinals[k - 1];
}

void Resetioglobal() {
  Out.Close();
  Logfile.Close();
  Psfile.Close();
  Ofile.Close();
  Data.Close();
  // Controlio is replaced before init_Ioglobal runs, so the version that Defaultcontrolio keeps is
  // the empty default.
  Controlio = Controliorecord{};
  Whatsopen = 0;
  Wstr.clear();
  Pstr.clear();
  Ostr.clear();
  Dataopen = false;
  // Bitv[k] = 2^k for k 0..30, e.g. Bitv[3] = 8.
  for (int k = 0; k <= 30; ++k) Bitv[k] = int64_t{1} << k;
  Whenstring.clear();
  Memoryinfo = Memoryinforecord{};
  Applspec.clear();
  Pdatafilename.clear();
  Pdatafilename1.clear();
  Pdatafilename2.clear();
  Runinputs.clear();
  platform::Setconsole(nullptr, nullptr);
  init_Ioglobal();
}

}  // namespace kd
