// Keys typed in the web page, as the browser names them (KeyboardEvent's key and code), turned into
// the keys the program reads through the same mapping the window's keyboard uses (sdl_keys.h), so
// the page and the window give the same key for the same keystroke.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct PageModifiers {
  bool shift = false, ctrl = false, alt = false, altGr = false;
};

// The program's key (one character, or "\0" + a scan code), "" when the keystroke gives none.
std::string PageKey(std::string_view key, std::string_view code, PageModifiers mods);

// The page's own keys, which never reach the program, as the window's own: F12 (screenshot).
bool IsScreenshotKey(std::string_view key, PageModifiers mods);

}  // namespace zorp
