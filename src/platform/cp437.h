// Code page 437, the character set the program holds its texts in, and Unicode. Conversion happens
// only at the edges: dump files and screenshots going out as UTF-8, typed text coming in from a window (sdl/sdl_keys.h
// turns that into CP437).
#pragma once

#include <string>
#include <string_view>

namespace zorp {

// The character a CP437 byte shows on the screen. 0x01..0x1F and 0x7F are the graphic symbols the
// display draws for them; 0x00 shows as a blank and maps to U+0020.
char32_t Cp437ToUnicode(unsigned char byte);
// The CP437 byte for a Unicode character, or -1 when the code page has none.
int UnicodeToCp437(char32_t ch);
// A CP437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace zorp
