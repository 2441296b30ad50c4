// Telling a text file of this system from binary or damaged data before it is read and replaced.
#include "storage/detail/text_check.h"

namespace zorp::detail {

namespace {

// Control characters a text line of this system may hold: the line ends, tab, form feed, escape, the
// DOS end of file; and those a received packet may carry (the Mic-E bytes 28-31).
bool TextControl(unsigned char c) {
  return c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == 0x1a || c == 0x1b || c >= 28;
}

}  // namespace

std::string WhyNotText(std::string_view data, size_t longestLine) {
  size_t line = 1, lineStart = 0, controls = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == 0) return "binary data (a zero byte in line " + std::to_string(line) + ")";
    if (c < 32 && !TextControl(c)) ++controls;
    if (c == '\n' || i + 1 == data.size()) {
      size_t length = i - lineStart + (c == '\n' ? 0 : 1);
      if (c == '\n' && length > 0 && data[i - 1] == '\r') --length;
      if (length > longestLine)
        return "line " + std::to_string(line) + " is " + std::to_string(length) + " characters long";
      ++line;
      lineStart = i + 1;
    }
  }
  // Text has a stray control character here and there; a file where one byte in eight is one is not
  // text.
  if (controls * 8 > data.size()) return "binary data (" + std::to_string(controls) + " control characters)";
  return {};
}

}  // namespace zorp::detail
