// The PC keyboard's codes for SDL keys: BIOS scan codes for the extended keys, control characters for
// Ctrl+letter, code page 437 for text.
#include "sdl/sdl_keys.h"

#include <array>
#include <cstdint>

namespace zorp {

namespace {

std::string Extended(int code) { return std::string(1, '\0') + static_cast<char>(code); }
std::string Char(int code) { return std::string(1, static_cast<char>(code)); }

// Scan codes of the letter keys a..z (Alt+letter).
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// A cursor-block key: its scan code plain and with Ctrl (0 where the PC gives nothing special).
struct NavKey {
  SDL_Keycode sym, keypad;
  int plain, ctrl;
};
constexpr NavKey kNav[] = {
    {SDLK_HOME, SDLK_KP_7, 71, 119},        {SDLK_UP, SDLK_KP_8, 72, 141},       {SDLK_PAGEUP, SDLK_KP_9, 73, 132},
    {SDLK_LEFT, SDLK_KP_4, 75, 115},        {SDLK_RIGHT, SDLK_KP_6, 77, 116},    {SDLK_END, SDLK_KP_1, 79, 117},
    {SDLK_DOWN, SDLK_KP_2, 80, 145},        {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118}, {SDLK_INSERT, SDLK_KP_0, 82, 146},
    {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147},
};

// Function keys: the first scan code of F1 plain, with Shift, Ctrl and Alt (F11 and F12 follow their
// own block).
int FunctionScan(int n, bool shift, bool ctrl, bool alt) {
  if (n <= 10) return (alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n - 1;
  return (alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + n - 11;
}

int FunctionNumber(SDL_Keycode sym) {
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return static_cast<int>(sym - SDLK_F1) + 1;
  if (sym == SDLK_F11) return 11;
  if (sym == SDLK_F12) return 12;
  return 0;
}

// Unicode of code page 437's upper half, 0x80..0xFF.
constexpr std::array<uint16_t, 128> kUpper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 byte of a code point, or -1.
int Cp437Of(uint32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  if (cp == 0x00B6) return 0x14;  // pilcrow and section sign live among the low glyphs
  if (cp == 0x00A7) return 0x15;
  if (cp == 0x03BC) return 0xE6;  // Greek mu and beta look like the micro and sharp s glyphs
  if (cp == 0x03B2) return 0xE1;
  for (size_t i = 0; i < kUpper.size(); ++i)
    if (kUpper[i] == cp) return 0x80 + static_cast<int>(i);
  return -1;
}

}  // namespace

std::string TranslateKey(SDL_Keycode sym, Uint16 mod) {
  const bool altGr = mod & KMOD_MODE;
  const bool alt = (mod & KMOD_ALT) && !altGr, ctrl = (mod & KMOD_CTRL) && !altGr, shift = mod & KMOD_SHIFT;
  if (const int f = FunctionNumber(sym)) return Extended(FunctionScan(f, shift, ctrl, alt));
  for (const NavKey& k : kNav) {
    // The keypad gives cursor keys only with NumLock off; with it on, its digits arrive as text.
    if (sym == k.sym || (sym == k.keypad && !(mod & KMOD_NUM))) return Extended(ctrl && k.ctrl ? k.ctrl : k.plain);
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Char(ctrl ? 10 : 13);
    case SDLK_ESCAPE: return Char(27);
    case SDLK_BACKSPACE: return Char(ctrl ? 127 : 8);
    case SDLK_TAB: return shift ? Extended(15) : Char(9);
    default: break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    if (alt) return Extended(kLetterScan[static_cast<size_t>(sym - SDLK_a)]);
    if (ctrl) return Char(static_cast<int>(sym - SDLK_a) + 1);
  }
  if (alt && sym >= SDLK_0 && sym <= SDLK_9)
    return Extended(sym == SDLK_0 ? 129 : 120 + static_cast<int>(sym - SDLK_1));
  return "";
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
      ++i;  // a stray continuation byte or a sequence cut short
      continue;
    }
    uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
    if (!ok) continue;
    if (const int c = Cp437Of(cp); c >= 0) out += static_cast<char>(c);
  }
  return out;
}

std::string KeyTranslator::KeyDown(SDL_Keycode sym, Uint16 mod) {
  std::string key = TranslateKey(sym, mod);
  // With Ctrl or Alt held the text (if any) is never the key's meaning on a PC, mapped or not.
  const bool chord = (mod & (KMOD_CTRL | KMOD_ALT)) && !(mod & KMOD_MODE);
  swallow_ = !key.empty() || chord;
  swallowSym_ = sym;
  return key;
}

void KeyTranslator::KeyUp(SDL_Keycode sym) {
  if (sym == swallowSym_) swallow_ = false;
}

std::string KeyTranslator::Text(std::string_view utf8) { return swallow_ ? std::string() : Utf8ToCp437(utf8); }

}  // namespace zorp
