// Fixed-column text helpers. Records in this system are fixed-width texts addressed by 1-based
// columns; these helpers let the algorithms be written that way without 0-based arithmetic at every
// call site. Every helper is total: out-of-range columns and lengths give empty or shortened results,
// never an exception or an out-of-bounds read.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zorp {

// The n characters of s from 1-based column col (fewer at the end of s; empty when col is past it).
std::string Mid(std::string_view s, int col, int n);
// Everything of s from column col on.
std::string Mid(std::string_view s, int col);
// Overwrites s from column col with text, never changing the length of s (text is cut at the end).
void SetMid(std::string& s, int col, std::string_view text);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// 1-based position of what in s at or after column start; 0 when absent. An empty what is found at
// start when start is within s (plus one past the end), as the classic INSTR does.
// Inline: the decoders search every packet several times.
inline int Instr(int start, std::string_view s, std::string_view what) {
  if (start < 1) start = 1;
  const size_t from = static_cast<size_t>(start - 1);
  if (from > s.size()) return 0;
  if (what.empty()) return from < s.size() || s.empty() ? start : 0;
  // Most searches are for one character: straight to memchr, past the general search's set-up.
  const size_t at = what.size() == 1 ? s.find(what[0], from) : s.find(what, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
inline int Instr(std::string_view s, std::string_view what) { return Instr(1, s, what); }
std::string RTrim(std::string_view s);
std::string LTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// s cut or blank-padded to exactly n characters.
std::string PadTo(std::string_view s, int n);
std::string Spaces(int n);
std::string Repeat(int n, char c);
// The character of s at 1-based column col, or '\0' when there is none.
inline char At(std::string_view s, int col) {
  if (col < 1 || static_cast<size_t>(col) > s.size()) return '\0';
  return s[static_cast<size_t>(col - 1)];
}

// Whether ch, as At gives it, is one of the characters of set ('\0', no character, never is). A
// loop the compiler unrolls over a literal set, not a call into memchr for a handful of characters.
inline bool In(char ch, std::string_view set) {
  if (ch == '\0') return false;
  for (const char c : set)
    if (c == ch) return true;
  return false;
}

// The same parts as Mid, Left and RTrim without a copy, for comparing and searching on the hot
// decoding paths. A view points into s: keep it no longer than s itself.
inline std::string_view MidView(std::string_view s, int col, int n) {
  long first = col, last = static_cast<long>(col) + n;  // last is exclusive
  if (first < 1) first = 1;
  if (last > static_cast<long>(s.size()) + 1) last = static_cast<long>(s.size()) + 1;
  if (first >= last) return {};
  return s.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first));
}
inline std::string_view MidView(std::string_view s, int col) {
  if (col < 1) col = 1;
  const size_t start = static_cast<size_t>(col - 1);
  return start >= s.size() ? std::string_view() : s.substr(start);
}
inline std::string_view LeftView(std::string_view s, int n) {
  return n <= 0 ? std::string_view() : s.substr(0, static_cast<size_t>(n));
}
inline std::string_view RTrimView(std::string_view s) {
  // Padded rows end in dozens of blanks: eight at a time first.
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  size_t end = s.size();
  while (end >= 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + end - 8, 8);
    if (w != kBlanks) break;
    end -= 8;
  }
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}
// a == b for the short keys the tables are searched by (calls of 9 characters): a word at a time,
// not a call into memcmp for every row.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// UCase(s) == upper, without building the upper-case copy.
inline bool UpperEquals(std::string_view s, std::string_view upper) {
  if (s.size() != upper.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i] >= 'a' && s[i] <= 'z' ? static_cast<char>(s[i] - 'a' + 'A') : s[i];
    if (c != upper[i]) return false;
  }
  return true;
}
// Cuts or blank-pads s in place to exactly n characters (PadTo without a new string).
inline void PadInPlace(std::string& s, int n) { s.resize(n > 0 ? static_cast<size_t>(n) : 0, ' '); }

// Numeric value of the leading numeric part of text (leading blanks skipped, optional sign, digits,
// decimal point, exponent); 0 when there is none. The system's numbers are singles: a number beyond
// their range ("1E39") is as bad as no number at all and gives 0 too.
double Val(std::string_view text);
// True when x is finite and rounds to a finite single (|x| below the largest single plus half a step).
bool FitsSingle(double x);
// The classic print form of a number held in single precision: a leading blank for zero or positive,
// "-" for negative, the shortest decimal form of at most 7 significant digits, no leading zero before
// the point (" .5"), exponent form "E+07" for large or tiny magnitudes. A value that is no single
// (infinite, NaN, beyond the single range) prints as zero: it can only come from bad input.
std::string NumText(double x);
// NumText without its leading blank.
std::string NumTrim(double x);
// The whole number nearest |x| (halves to even), zero-padded and cut to its last n digits; when x is
// negative, the first character becomes "-". A value that is no single gives zeros.
std::string Fmt0(double x, int n);

// Single-precision rounding of a number, as the stored times and positions are singles; a value
// beyond the single range gives 0 (converting it to float is not defined).
inline double Single(double x) { return FitsSingle(x) ? static_cast<double>(static_cast<float>(x)) : 0.0; }

// Rounds to the nearest whole number with halves to even (the CINT rule).
double RoundEven(double x);

}  // namespace zorp
