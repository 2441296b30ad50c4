// The fixed-column text toolkit: 1-based slices, padding, case, Val and the classic number forms.
#include "base/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorp {

std::string Mid(std::string_view s, int col, int n) { return std::string(MidView(s, col, n)); }

std::string Mid(std::string_view s, int col) { return std::string(MidView(s, col)); }

void SetMid(std::string& s, int col, std::string_view text) {
  if (col < 1 || static_cast<size_t>(col) > s.size()) return;
  const size_t start = static_cast<size_t>(col - 1);
  const size_t n = std::min(text.size(), s.size() - start);
  s.replace(start, n, text.substr(0, n));
}

std::string Left(std::string_view s, int n) { return std::string(LeftView(s, n)); }

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  const size_t k = std::min(s.size(), static_cast<size_t>(n));
  return std::string(s.substr(s.size() - k));
}

std::string RTrim(std::string_view s) { return std::string(RTrimView(s)); }

std::string LTrim(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string PadTo(std::string_view s, int n) {
  if (n <= 0) return {};
  // One allocation: a cut copy that is then padded would be allocated twice.
  const size_t len = static_cast<size_t>(n);
  if (s.size() >= len) return std::string(s.substr(0, len));
  std::string out(len, ' ');
  if (!s.empty()) std::memcpy(out.data(), s.data(), s.size());
  return out;
}

std::string Spaces(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string Repeat(int n, char c) { return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string(); }

namespace {

// The number text Val takes, when it is already in the form from_chars reads: no "+", no "D"
// exponent. Any other form, and any value from_chars will not give, takes the general path.
bool PlainNumber(std::string_view text, size_t i, double& v) {
  const size_t n = text.size(), begin = i;
  if (i < n && text[i] == '-') ++i;
  const size_t intStart = i;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
  bool digits = i > intStart;
  if (i < n && text[i] == '.') {
    const size_t fracStart = ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    digits = digits || i > fracStart;
  }
  if (!digits) return false;
  if (i < n && (text[i] == 'D' || text[i] == 'd' || text[i] == 'E' || text[i] == 'e')) return false;
  // Up to 15 digits in all (the fields of a station line) are exact in a double as a whole number,
  // and so is a power of ten up to 10^15: their quotient is then the correctly rounded value, the
  // one from_chars gives, at a fraction of its cost.
  if (i - intStart <= 16) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t whole = 0;
    int count = 0, after = -1;  // digits, and digits after the point (-1 before it)
    for (size_t k = intStart; k < i; ++k) {
      if (text[k] == '.') {
        after = 0;
        continue;
      }
      whole = whole * 10 + static_cast<uint64_t>(text[k] - '0');
      ++count;
      if (after >= 0) ++after;
    }
    if (count <= 15) {
      v = static_cast<double>(whole) / kTens[std::max(after, 0)];
      if (intStart > begin) v = -v;
      return true;
    }
  }
  const auto [end, ec] = std::from_chars(text.data() + begin, text.data() + i, v);
  return ec == std::errc() && end == text.data() + i;
}

}  // namespace

double Val(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Every list, map and station line goes through here: the common form skips the copy and strtod.
  if (double v = 0; PlainNumber(text, i, v)) return FitsSingle(v) ? v : 0.0;
  std::string num;
  if (i < n && (text[i] == '+' || text[i] == '-')) num += text[i++];
  bool digits = false;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
    num += text[i++];
    digits = true;
  }
  if (i < n && text[i] == '.') {
    num += text[i++];
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
      num += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < n && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    bool expDigits = false;
    while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exp += text[j++];
      expDigits = true;
    }
    if (expDigits) num += exp;
  }
  const double v = std::strtod(num.c_str(), nullptr);
  return FitsSingle(v) ? v : 0.0;
}

bool FitsSingle(double x) {
  // Halfway between the largest single and the next power of two: from there on a double rounds
  // to an infinite single.
  constexpr double kSingleLimit = 0x1.ffffffp127;
  return std::fabs(x) < kSingleLimit;  // false for NaN and infinity as well
}

std::string NumTrim(double x) {
  if (!FitsSingle(x)) return "0";
  const float f = static_cast<float>(x);
  if (f == 0.0f) return "0";
  // A whole number below 10^7 prints as its digits (no shorter text reads back as the same single):
  // the common case, spared the search below.
  if (f == std::trunc(f) && std::fabs(f) < 1e7f) return std::to_string(static_cast<long>(f));
  // The fewest significant digits (at most 7) that read back as the same single.
  char buf[64];
  int prec = 1;
  for (; prec <= 7; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*E", prec - 1, static_cast<double>(f));
    if (static_cast<float>(std::strtod(buf, nullptr)) == f) break;
  }
  if (prec > 7) prec = 7;
  std::snprintf(buf, sizeof buf, "%.*E", prec - 1, static_cast<double>(f));
  const std::string e(buf);
  const size_t epos = e.find('E');
  if (epos == std::string::npos) return "0";  // "%E" of a finite single always has one; never read past
  const int exp10 = std::atoi(e.c_str() + epos + 1);
  const bool neg = e[0] == '-';
  std::string mant;  // the significant digits
  for (size_t k = 0; k < epos; ++k)
    if (std::isdigit(static_cast<unsigned char>(e[k]))) mant += e[k];
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  std::string out;
  if (exp10 >= 7 || exp10 < -4) {
    out = mant.substr(0, 1);
    if (mant.size() > 1) out += "." + mant.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
    out += ex;
  } else if (exp10 >= 0) {
    const size_t intDigits = static_cast<size_t>(exp10) + 1;
    if (mant.size() <= intDigits) {
      out = mant + std::string(intDigits - mant.size(), '0');
    } else {
      out = mant.substr(0, intDigits) + "." + mant.substr(intDigits);
    }
  } else {
    out = "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + mant;
  }
  return neg ? "-" + out : out;
}

std::string NumText(double x) {
  std::string s = NumTrim(x);
  return s[0] == '-' ? s : " " + s;
}

double RoundEven(double x) {
  if (!std::isfinite(x)) return 0.0;
  return std::nearbyint(x);
}

std::string Fmt0(double x, int n) {
  if (n <= 0) return {};
  if (!FitsSingle(x)) x = 0;
  const double a = RoundEven(std::fabs(x));
  if (a < 1e18) {
    // The last n digits of the whole number, zeros in front: written from the right into the result.
    std::string out(static_cast<size_t>(n), '0');
    auto v = static_cast<unsigned long long>(a);
    for (size_t k = out.size(); k > 0 && v > 0; --k, v /= 10) out[k - 1] = static_cast<char>('0' + v % 10);
    if (x < 0) out[0] = '-';
    return out;
  }
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", a);
  std::string digits = buf;
  if (static_cast<int>(digits.size()) < n) digits.insert(0, static_cast<size_t>(n) - digits.size(), '0');
  std::string out = digits.substr(digits.size() - static_cast<size_t>(n));
  if (x < 0) out[0] = '-';
  return out;
}

}  // namespace zorp
