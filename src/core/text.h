// Fixed-column text helpers. Records in this system are fixed-width texts addressed by 1-based
// columns; these helpers let the algorithms be written that way without 0-based arithmetic at every
// call site. Every helper is total: out-of-range columns and lengths give empty or shortened results,
// never an exception or an out-of-bounds read.
#pragma once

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
int Instr(int start, std::string_view s, std::string_view what);
int Instr(std::string_view s, std::string_view what);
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
char At(std::string_view s, int col);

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
