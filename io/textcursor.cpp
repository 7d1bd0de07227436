#include "io/textcursor.h"

#include <cerrno>
#include <cstdlib>

namespace kd {

namespace {
bool Isdigit(char ch) { return ch >= '0' && ch <= '9'; }
bool Isseparator(char ch) { return ch == ' ' || ch == '\t'; }
}  // namespace

bool Textcursor::Fetch() {
  if (haveline_) return true;
  // Free-format numbers may run on lines of any length (a covariance row of a
  // large dataset), so the line is read whole.
  if (!f_.Readline(line_, std::string::npos)) return false;
  pos_ = 0;
  haveline_ = true;
  return true;
}

void Textcursor::Skipseparators() {
  for (;;) {
    if (!Fetch()) platform::Runtimeerror();
    while (pos_ < line_.size() && Isseparator(line_[pos_])) ++pos_;
    if (pos_ < line_.size()) return;
    haveline_ = false;  // the line end counts as a separator
  }
}

// The text of the number that starts at the cursor, which is left after it.
std::string Textcursor::Numbertext(bool real) {
  Skipseparators();
  std::size_t start = pos_;
  std::size_t p = pos_;
  const std::size_t n = line_.size();
  if (p < n && (line_[p] == '+' || line_[p] == '-')) ++p;
  std::size_t digits = 0;
  while (p < n && Isdigit(line_[p])) ++p, ++digits;
  if (real) {
    if (p < n && line_[p] == '.') {
      ++p;
      while (p < n && Isdigit(line_[p])) ++p, ++digits;
    }
    if (digits > 0 && p < n && (line_[p] == 'e' || line_[p] == 'E')) {
      std::size_t q = p + 1;
      if (q < n && (line_[q] == '+' || line_[q] == '-')) ++q;
      if (q < n && Isdigit(line_[q])) {
        while (q < n && Isdigit(line_[q])) ++q;
        p = q;
      }
    }
  }
  if (digits == 0) platform::Runtimeerror();
  pos_ = p;
  return line_.substr(start, p - start);
}

int32_t Textcursor::Readint() {
  std::string text = Numbertext(false);
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno != 0 || v > INT32_MAX || v < INT32_MIN) platform::Runtimeerror();
  return static_cast<int32_t>(v);
}

float Textcursor::Readsingle() {
  std::string text = Numbertext(true);
  return std::strtof(text.c_str(), nullptr);
}

double Textcursor::Readdouble() {
  std::string text = Numbertext(true);
  return std::strtod(text.c_str(), nullptr);
}

char Textcursor::Readchar() {
  if (!Fetch()) platform::Runtimeerror();
  if (pos_ >= line_.size()) {
    haveline_ = false;
    return ' ';
  }
  return line_[pos_++];
}

void Textcursor::Readln() {
  if (!haveline_) {
    std::string dropped;
    f_.Readline(dropped);
  }
  haveline_ = false;
}

bool Textcursor::Readrest(std::string& text) {
  if (!Fetch()) {
    text.clear();
    return false;
  }
  text = line_.substr(pos_);
  haveline_ = false;
  return true;
}

}  // namespace kd
