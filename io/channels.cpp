/*
 * Sends each output text to the requested channels that are open: the screen, the main and log
 * text files, a PostScript page and the plot file. Breaks before and after a text are written as
 * newlines on the text channels and as downward moves on the PostScript page, whose pen position
 * Psinfo holds. Postscriptsetup sets the margins, font size and start position that those moves
 * read, and writes the file header. Addstrto builds a line in a caller's buffer and ends it with
 * an overflow mark once a text no longer fits.
 */
#include "io/channels.h"

#include <ostream>

#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/platform.h"

namespace kd {

namespace {

// Counts above 2 are written as 2, so there is at most one blank line.
std::string Linebreaks(int32_t count) {
  if (count == 0) return "";
  if (count == 1) return "\n";
  return "\n\n";
}

void Writescreen(int32_t nbefore, const Str255& text, int32_t nafter) {
  std::string shown = text.str();
  // With dontwrap a line longer than pagewidth − 2 is cut and ends in #; e.g. pagewidth 80 keeps
  // 78 characters plus #.
  if (Controlio.dontwrap) {
    int width = Controlio.pagewidth - 2;
    if (width < 0) width = 0;
    if (static_cast<int>(shown.size()) > width) shown = shown.substr(0, width) + "#";
  }
  std::ostream& out = platform::Output();
  out << Linebreaks(nbefore) << shown << Linebreaks(nafter);
  if (!out) platform::Runtimeerror("standard output", 0, "cannot be written");
}

void Writetextfile(platform::Textfile& f, int32_t nbefore, const Str255& text, int32_t nafter) {
  f.Write(Linebreaks(nbefore) + text.str() + Linebreaks(nafter));
}

// A whole number right-justified in width columns, never cut.
std::string Rightjustified(int64_t value, std::size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string Movetoline() {
  return Rightjustified(Roundtol(Psinfo.x), 4) + Rightjustified(Roundtol(Psinfo.y), 4) + " moveto";
}

// Moves down for nbreaks line breaks, starting a new page at the bottom margin.
void Psmove(int32_t nbreaks) {
  Psinfo.x = static_cast<float>(Psinfo.leftmargin);
  float step = static_cast<float>(Psinfo.fontsize) * Psinfo.linespacing;
  // Half a line per break plus half a line: with fontsize 8 and spacing 1.2, one break moves 9.6
  // points and two move 14.4.
  step = step * (static_cast<float>(nbreaks) + 1.0f);
  step = step / 2.0f;
  Psinfo.y = Psinfo.y - step;
  // At or below the bottom margin the page is ended before the moveto, so the move lands at the
  // top of the new page.
  if (Psinfo.y <= static_cast<float>(Psinfo.bottom)) {
    Psinfo.y = static_cast<float>(Psinfo.top);
    Psfile.Write("\rshowpage\r");
  }
  Psfile.Write(Movetoline() + "\r");
}

void Writepostscript(int32_t nbefore, const Str255& text, int32_t nafter) {
  // A zero count writes no move, so the next text continues from the current point.
  if (nbefore != 0) Psmove(nbefore);
  Psfile.Write("(" + text.str() + ") show\r");
  if (nafter != 0) Psmove(nafter);
}

}  // namespace

void Putstr(int32_t nbefore, const Str255& text, int32_t nafter, Channelset channels) {
  if (Controlio.memorysniff) Memorysniffer("");
  // Only channels both asked for and open in Whatsopen are written; one call may reach several.
  const Channelset open = channels & Whatsopen;
  // The text window is never open; the others in their fixed order.
  if (open & Toscreen) Writescreen(nbefore, text, nafter);
  if (open & Tomain) Writetextfile(Out, nbefore, text, nafter);
  if (open & Tolog) Writetextfile(Logfile, nbefore, text, nafter);
  if (open & Tops) Writepostscript(nbefore, text, nafter);
  if (open & Toplot) Writetextfile(Ofile, nbefore, text, nafter);
}

int Addstrto(const Str255& text, int32_t width, char* line, int length, int capacity) {
  // Once the overflow mark ends the line, every later text is dropped, so the line keeps a single
  // mark.
  if (length > 0 && line[length - 1] == Overflowmark) return length;
  // What would pass the capacity is dropped as it is written.
  const int64_t textlength = text.length();
  // Only the text length is tested against Maxlinebuild, not the padding; capacity still bounds
  // every byte written.
  if (static_cast<int64_t>(length) + textlength <= Maxlinebuild) {
    const int64_t field = width;
    // width > 0 pads in front and width < 0 pads after; e.g. "ab" with width 6 gives four blanks
    // then ab. A text longer than its field gets no padding and is never cut.
    const int64_t blanks = field > 0 ? field - textlength : -field - textlength;
    if (field > 0)
      for (int64_t k = 0; k < blanks && length < capacity; ++k) line[length++] = ' ';
    for (int64_t k = 0; k < textlength && length < capacity; ++k) line[length++] = text.c[k];
    if (field < 0)
      for (int64_t k = 0; k < blanks && length < capacity; ++k) line[length++] = ' ';
  } else if (length < capacity) {
    line[length++] = Overflowmark;
  }
  return length;
}

Str255 Addrealtext(float x, int32_t places, bool fixed) { return Real2str(x, places, fixed); }
Str255 Addinttext(float x) { return Int2str(x); }

void Postscriptsetup() {
  Psinfo.fontsize = 8;
  Psinfo.linewidth = 3;
  Psinfo.leftmargin = 45;
  Psinfo.top = 800;
  Psinfo.bottom = 45;
  Psinfo.x = static_cast<float>(Psinfo.leftmargin);
  Psinfo.y = static_cast<float>(Psinfo.top);
  Psinfo.linespacing = 1.2f;

  const std::string version = Controlio.version.str();
  const std::string font = Rightjustified(Psinfo.fontsize, 2);
  std::string header;
  header += "%!PS-Adobe-2.0\n";
  header += "%%Title:  output\n";
  header += "%%Creator: " + version + "\n";
  header += "%%CreationDate: " + Whenstring.str() + "\n";
  header += "%%EndComments\n";
  header += Rightjustified(Psinfo.linewidth, 2) + " setlinewidth\n";
  header += Movetoline() + "\n";
  header += "/Courier-Bold findfont " + font + " scalefont setfont\n";
  header += "(" + version + " (for DOS) ) show\n";
  // The pen returns to the left margin and drops one line, then two: 800 − 9.6 = 790.4, then 790.4
  // − 19.2 = 771.2.
  Psinfo.x = static_cast<float>(Psinfo.leftmargin);
  Psinfo.y = Psinfo.y - static_cast<float>(Psinfo.fontsize) * Psinfo.linespacing;
  header += Movetoline() + "\n";
  header += "/Courier findfont " + font + " scalefont setfont\n";
  header += "(running at " + Whenstring.str() + ") show\n";
  Psinfo.x = static_cast<float>(Psinfo.leftmargin);
  Psinfo.y = Psinfo.y - 2.0f * Psinfo.linespacing * static_cast<float>(Psinfo.fontsize);
  header += Movetoline() + "\n";
  header += "\n";
  Psfile.Write(header);
}

// Returns the PostScript layout and pen to the record's defaults; the open files are not touched.
void Resetchannels() { Psinfo = Psinforecord{}; }

}  // namespace kd
