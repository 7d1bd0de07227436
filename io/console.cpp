/*
 * Reads lines from standard input or a text file, applies backspaces and splits them into words,
 * and builds the console dialogue on that. Each question goes to screen and log without a line
 * break, and the answer is echoed to the log. Number prompts repeat until the first word converts,
 * with the converter's message as the next prompt. Yes/no questions read one whole line instead of
 * words, so an empty line counts as yes. A kill word in an answer leads to Userinterrupt, which
 * closes the open output files and throws Runend.
 */
#include "io/console.h"

#include <string>

#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/parse.h"
#include "io/strutil.h"

namespace kd {

namespace {

// A backspace takes the character before it with it.
std::string Applybackspaces(const std::string& line) {
  std::string cleaned;
  for (char c : line) {
    if (c == '\b') {
      // A backspace with nothing before it is dropped; e.g. "ab\bc" gives "ac" and "\bx" gives
      // "x".
      if (!cleaned.empty()) cleaned.pop_back();
    } else {
      cleaned.push_back(c);
    }
  }
  return cleaned;
}

void Splitline(const std::string& line, Namelist& words, int32_t& n) {
  // The whole converted text is split, as its own length is passed as len.
  Str255 text = line;
  String2strings(text, text.length(), words, n);
}

// A whole line of a yes/no answer; standard input closed here is a run-time error.
std::string Readanswerline() {
  std::string line;
  // The position reported is Consolelines() + 1, one past the console lines counted so far.
  if (!platform::Readconsole(line))
    platform::Runtimeerror("standard input", platform::Consolelines() + 1,
                           "the input ends where a yes or no answer is expected");
  return line;
}

// The echo goes only to the log, with one line break after it and none before.
void Echo(const Str255& text) { Putstr(0, text, 1, Tolog); }

}  // namespace

void String2strings(const Str255& line, int32_t len, Namelist& words, int32_t& n) {
  n = 0;
  // A len above the text's length is clamped, so no character past the end is read; characters are
  // indexed from 1.
  if (len > line.length()) len = line.length();
  bool inword = false;
  bool dropping = false;  // words past the capacity of the list are dropped
  for (int32_t i = 1; i <= len; ++i) {
    char c = line[i];
    if (Blankchar(c)) {
      inword = false;
      continue;
    }
    if (!inword) {
      inword = true;
      // Once the list holds Namelist::hi words, every further word sets dropping, so its
      // characters are skipped instead of being appended to the last word.
      dropping = n >= static_cast<int32_t>(Namelist::hi);
      if (!dropping) words[++n].clear();
    }
    // Characters past Str14::capacity are cut off, so a 16-character word keeps only its first
    // Str14::capacity characters.
    if (!dropping && words[n].length() < Str14::capacity) words[n] += c;
  }
  // Entries after the last word are emptied, so words of an earlier line never remain.
  for (int32_t k = n + 1; k <= static_cast<int32_t>(Namelist::hi); ++k) words[k].clear();
}

void Rstrings(platform::Textfile& f, Namelist& words, int32_t& n) {
  if (Controlio.memorysniff) Memorysniffer("");
  std::string line;
  // A false Readline ends the run through Errorexit, which does not return.
  if (!f.Readline(line)) Errorexit("read", "problems reading", 0);
  Splitline(Applybackspaces(line), words, n);
}

void Rstrings(Namelist& words, int32_t& n) {
  if (Controlio.memorysniff) Memorysniffer("");
  std::string line;
  if (!platform::Readconsole(line)) Errorexit("read", "problems reading", 0);
  Splitline(Applybackspaces(line), words, n);
}

void Readstrings(platform::Textfile& f, Namelist& words, int32_t& n, bool stopatpercent) {
  Rstrings(f, words, n);
  if (!stopatpercent) return;
  for (int32_t k = 1; k <= n; ++k) {
    // Only a word whose first character is "%" counts; e.g. words "1 2 %c 3" leave n = 2 and empty
    // "%c" and "3".
    if (words[k].length() > 0 && words[k][1] == '%') {
      for (int32_t j = k; j <= n; ++j) words[j].clear();
      n = k - 1;
      break;
    }
  }
}

void Promptstrings(const Str255& question, Namelist& words, int32_t& n) {
  Putstr(0, question + " : ", 0, Toscreenlog);
  Rstrings(words, n);
  if (n == 0) {
    Echo("(nothing input)");
  } else if (n == 1) {
    Echo(words[1]);
  } else {
    std::string echo = " ";
    for (int32_t k = 1; k <= n; ++k) echo += words[k].str() + " ";
    Echo(echo);
  }
  // Only a one-word answer is checked here; Promptnumber checks the first word and Promptrealsto
  // every word themselves.
  if (n == 1 && Killstring(words[1])) Userinterrupt();
}

void Promptstringto(const Str255& question, Str14& answer) {
  Namelist words;
  int32_t n = 0;
  Promptstrings(question, words, n);
  if (n >= 1) {
    answer = words[1];
  } else {
    // An empty answer gives an empty string; words after the first are ignored.
    answer.clear();
  }
}

namespace {

// Asks until the first word of an answer converts; the converter's message, or
// a blank after an empty answer, is the next prompt.
template <class Convert>
void Promptnumber(const Str255& question, Convert convert) {
  Str255 prompt = question;
  for (;;) {
    Namelist words;
    int32_t n = 0;
    Promptstrings(prompt, words, n);
    if (n == 0) {
      // After an empty answer the next prompt is a single blank rather than the question.
      prompt = " ";
      continue;
    }
    if (Killstring(words[1])) Userinterrupt();
    Str255 msg;
    if (convert(words[1], msg)) return;
    // A failed conversion's message, e.g. the word followed by " not a single: replace with",
    // becomes the next prompt.
    prompt = msg;
  }
}

}  // namespace

void Promptreal(const Str255& question, double& x) {
  Promptnumber(question, [&](const Str14& word, Str255& msg) { return Str2real(word, x, msg); });
}

void Promptinteger(const Str255& question, int32_t& i) {
  // With shortint false any whole value below 2147483647 in magnitude is accepted.
  Promptnumber(question,
               [&](const Str14& word, Str255& msg) { return Str2int(word, i, false, msg); });
}

void Promptrealsto(const Str255& question, std::vector<float>& got, int32_t& n) {
  got.clear();
  std::vector<Str14> collected;
  Namelist words;
  int32_t count = 0;
  Promptstrings(question, words, count);
  for (int32_t k = 1; k <= count; ++k) collected.push_back(words[k]);
  // With n 0 the count of the first answer's words becomes n; otherwise blank prompts repeat until
  // at least n words are collected, and words beyond n are ignored.
  if (n == 0) {
    n = count;
  } else {
    while (static_cast<int32_t>(collected.size()) < n) {
      Promptstrings(" ", words, count);
      for (int32_t k = 1; k <= count; ++k) collected.push_back(words[k]);
    }
  }
  if (n == 0) return;
  // Every collected word, not only a lone one, is checked for a kill word before any conversion.
  for (const Str14& word : collected) {
    if (Killstring(word)) Userinterrupt();
  }
  for (int32_t i = 1; i <= n; ++i) {
    double value = 0;
    Str255 msg;
    if (!Str2real(collected[static_cast<std::size_t>(i - 1)], value, msg)) {
      // A word that fails is asked again on its own, so the later words keep their positions.
      Promptnumber(msg.empty() ? Str255(" ") : msg,
                   [&](const Str14& word, Str255& m) { return Str2real(word, value, m); });
    }
    got.push_back(static_cast<float>(value));
  }
}

namespace {

// Yes/no answers: the prompt, one whole line, the echo and the kill words.
bool Yesnoanswer(const Str255& question, bool withhelp, bool (*isyes)(const Str255&)) {
  Putstr(0, question + " ? ", 0, Toscreenlog);
  std::string line = Readanswerline();
  // Only with withhelp does a lone "?" give the help text and a second reading; a second "?" is
  // then read as no.
  if (withhelp && line == "?") {
    Putstr(1, "you are on your own...", 2, Toscreenlog);
    Putstr(0, question + " ? ", 0, Toscreenlog);
    line = Readanswerline();
  }
  // Surrounding blanks are trimmed, and the log gets "yes" or "no" rather than the typed text.
  Str255 answer = Trimstring(Str255(line));
  bool yes = isyes(answer);
  Echo(yes ? "yes" : "no");
  if (Killstring(answer)) Userinterrupt();
  return yes;
}

}  // namespace

bool Query(const Str255& question) {
  return Yesnoanswer(question, true, [](const Str255& a) {
    // "Y" is accepted here but not by Promptcontrol, which accepts "ok" instead; any other answer
    // is no.
    return a.empty() || a == "yes" || a == "y" || a == "Y" || a == "1";
  });
}

void Promptcontrol(const Str255& question, Yesnoask& code) {
  // Only Ask is asked; afterwards code is Yes or No, so a later call with the same code does not
  // ask again.
  if (code != Ask) return;
  bool yes = Yesnoanswer(question, false, [](const Str255& a) {
    return a.empty() || a == "yes" || a == "y" || a == "1" || a == "ok";
  });
  code = yes ? Yes : No;
}

void Readcontrol(const Namelist& words, int32_t n, Yesnoask& code, int32_t& nlead) {
  // Without a second word, or when it is not yes, no or ask, the code is Yes and nlead 1, so
  // words[2] starts the value; e.g. "plot no 3" gives No, nlead 2 and the value at words[3].
  code = Yes;
  nlead = 1;
  if (n < 2) return;
  if (words[2] == "yes") {
    nlead = 2;
  } else if (words[2] == "no") {
    code = No;
    nlead = 2;
  } else if (words[2] == "ask") {
    code = Ask;
    nlead = 2;
  }
}

bool Killstring(const Str255& s) {
  // A string of three characters or fewer is never a kill word; the length is taken before
  // trimming.
  if (s.length() <= 3) return false;
  Str255 word = Trimstring(s);
  return word == "kill" || word == "stop" || word == "shit";
}

void Userinterrupt() {
  // The screen message waits for return before any file is closed.
  Putstr(2, "run killed: hit return to exit program", 0, Toscreen);
  Pauseline();
  const std::string closing = "***\xCArun killed ***";
  if (Channelopen(Tomain)) {
    Out.Write("\r\r" + closing);
    Out.Close();
  }
  if (Channelopen(Tolog)) {
    Logfile.Write("\r\r" + closing);
    Logfile.Close();
  }
  if (Channelopen(Tops)) {
    // The PostScript file gets the notice as a string shown on the page, followed by showpage.
    Psfile.Write("\r\r(" + closing + ") show\rshowpage\r");
    Psfile.Close();
  }
  if (Channelopen(Toplot)) {
    Ofile.Write("\r\r" + closing);
    Ofile.Close();
  }
  platform::Output().flush();
  // Statusdone, not Statusfatal, is carried up by Runend.
  throw Runend{Statusdone};
}

}  // namespace kd
