// The web page's key names and chords mapped to the program's keys through the window's translation.
#include "serve/page_keys.h"

#include <SDL.h>

#include "sdl/sdl_keys.h"

namespace zorp {

namespace {

struct Named {
  std::string_view name;
  SDL_Keycode sym;
};
constexpr Named kNamed[] = {
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F3", SDLK_F3},
    {"F4", SDLK_F4},
    {"F5", SDLK_F5},
    {"F6", SDLK_F6},
    {"F7", SDLK_F7},
    {"F8", SDLK_F8},
    {"F9", SDLK_F9},
    {"F10", SDLK_F10},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
    {"ArrowUp", SDLK_UP},
    {"ArrowDown", SDLK_DOWN},
    {"ArrowLeft", SDLK_LEFT},
    {"ArrowRight", SDLK_RIGHT},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},
    {"PageDown", SDLK_PAGEDOWN},
    {"Insert", SDLK_INSERT},
    {"Delete", SDLK_DELETE},
    {"Enter", SDLK_RETURN},
    {"Escape", SDLK_ESCAPE},
    {"Backspace", SDLK_BACKSPACE},
    {"Tab", SDLK_TAB},
};

// The key under the finger for Ctrl and Alt chords, whatever the layout makes of it ("KeyA", "Digit1").
SDL_Keycode PhysicalKey(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return SDLK_a + (code[3] - 'A');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return SDLK_0 + (code[5] - '0');
  return SDLK_UNKNOWN;
}

// One character, as the browser gives text keys: a single code point of UTF-8.
bool OneCharacter(std::string_view key) {
  if (key.empty() || key.size() > 4) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  return length == key.size();
}

}  // namespace

std::string PageKey(std::string_view key, std::string_view code, PageModifiers mods) {
  Uint16 mod = 0;
  if (mods.shift) mod |= KMOD_LSHIFT;
  if (mods.altGr) {
    mod |= KMOD_MODE;
  } else {
    if (mods.ctrl) mod |= KMOD_LCTRL;
    if (mods.alt) mod |= KMOD_LALT;
  }
  SDL_Keycode sym = SDLK_UNKNOWN;
  for (const Named& n : kNamed)
    if (n.name == key) sym = n.sym;
  const bool chord = (mods.ctrl || mods.alt) && !mods.altGr;
  if (sym == SDLK_UNKNOWN && chord) sym = PhysicalKey(code);
  if (sym != SDLK_UNKNOWN) {
    std::string k = TranslateKey(sym, mod);
    if (!k.empty() || chord) return k;
  }
  // As in the window: with Ctrl or Alt held, text is never the key's meaning.
  if (chord || !OneCharacter(key)) return {};
  return Utf8ToCp437(key);
}

bool IsScreenshotKey(std::string_view key, PageModifiers mods) {
  return key == "F12" && !mods.shift && !mods.ctrl && !mods.alt && !mods.altGr;
}

}  // namespace zorp
