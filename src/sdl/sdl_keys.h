// From SDL key events to the keys the program reads: one character, or "\0" + the PC scan code of an
// extended key. Pure functions and a small state machine, so the mapping is tested without a window.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace zorp {

// The key a KEYDOWN gives, or "" when it gives none (printable keys arrive as text instead).
std::string TranslateKey(SDL_Keycode sym, Uint16 mod);

// The UTF-8 text of a TEXTINPUT as code page 437 bytes; characters the code page lacks are dropped.
std::string Utf8ToCp437(std::string_view utf8);

// Pairs KEYDOWN with the TEXTINPUT that may follow it: after a key that already gave its meaning
// (Alt+S, Ctrl+C, F1, ...) the window system may still send the plain letter as text, which must not
// reach the program as a second key.
class KeyTranslator {
 public:
  std::string KeyDown(SDL_Keycode sym, Uint16 mod);
  void KeyUp(SDL_Keycode sym);
  // The keys of a TEXTINPUT, each byte one key; "" while the text belongs to a special key.
  std::string Text(std::string_view utf8);

 private:
  bool swallow_ = false;
  SDL_Keycode swallowSym_ = SDLK_UNKNOWN;
};

}  // namespace zorp
