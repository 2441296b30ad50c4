#include <gtest/gtest.h>

#include <string>

#include "sdl/sdl_keys.h"

namespace zorp {
namespace {

std::string X(int code) { return std::string(1, '\0') + static_cast<char>(code); }
std::string C(int code) { return std::string(1, static_cast<char>(code)); }

struct KeyRow {
  SDL_Keycode sym;
  Uint16 mod;
  std::string key;
};

TEST(SdlKeys, KeyDownTable) {
  const KeyRow rows[] = {
      {SDLK_RETURN, KMOD_NONE, C(13)},
      {SDLK_KP_ENTER, KMOD_NUM, C(13)},
      {SDLK_ESCAPE, KMOD_NONE, C(27)},
      {SDLK_BACKSPACE, KMOD_NONE, C(8)},
      {SDLK_TAB, KMOD_NONE, C(9)},
      {SDLK_TAB, KMOD_LSHIFT, X(15)},
      {SDLK_F1, KMOD_NONE, X(59)},
      {SDLK_F5, KMOD_NONE, X(63)},
      {SDLK_F10, KMOD_NONE, X(68)},
      {SDLK_F1, KMOD_LSHIFT, X(84)},
      {SDLK_F1, KMOD_LCTRL, X(94)},
      {SDLK_F1, KMOD_LALT, X(104)},
      {SDLK_F11, KMOD_NONE, X(133)},
      {SDLK_HOME, KMOD_NONE, X(71)},
      {SDLK_UP, KMOD_NONE, X(72)},
      {SDLK_PAGEUP, KMOD_NONE, X(73)},
      {SDLK_LEFT, KMOD_NONE, X(75)},
      {SDLK_RIGHT, KMOD_NONE, X(77)},
      {SDLK_END, KMOD_NONE, X(79)},
      {SDLK_DOWN, KMOD_NONE, X(80)},
      {SDLK_PAGEDOWN, KMOD_NONE, X(81)},
      {SDLK_INSERT, KMOD_NONE, X(82)},
      {SDLK_DELETE, KMOD_NONE, X(83)},
      {SDLK_PAGEUP, KMOD_LCTRL, X(132)},
      {SDLK_PAGEDOWN, KMOD_RCTRL, X(118)},
      {SDLK_LEFT, KMOD_LCTRL, X(115)},
      {SDLK_RIGHT, KMOD_LCTRL, X(116)},
      {SDLK_HOME, KMOD_LCTRL, X(119)},
      {SDLK_END, KMOD_LCTRL, X(117)},
      // Keypad: cursor keys with NumLock off, text (nothing here) with it on.
      {SDLK_KP_7, KMOD_NONE, X(71)},
      {SDLK_KP_8, KMOD_NONE, X(72)},
      {SDLK_KP_9, KMOD_NONE, X(73)},
      {SDLK_KP_4, KMOD_NONE, X(75)},
      {SDLK_KP_6, KMOD_NONE, X(77)},
      {SDLK_KP_1, KMOD_NONE, X(79)},
      {SDLK_KP_2, KMOD_NONE, X(80)},
      {SDLK_KP_3, KMOD_NONE, X(81)},
      {SDLK_KP_0, KMOD_NONE, X(82)},
      {SDLK_KP_PERIOD, KMOD_NONE, X(83)},
      {SDLK_KP_3, KMOD_LCTRL, X(118)},
      {SDLK_KP_7, KMOD_NUM, ""},
      {SDLK_KP_5, KMOD_NONE, ""},
      // Alt+letter gives the letter key's scan code; Ctrl+letter the control character.
      {SDLK_q, KMOD_LALT, X(16)},
      {SDLK_w, KMOD_LALT, X(17)},
      {SDLK_e, KMOD_LALT, X(18)},
      {SDLK_r, KMOD_LALT, X(19)},
      {SDLK_t, KMOD_LALT, X(20)},
      {SDLK_y, KMOD_LALT, X(21)},
      {SDLK_u, KMOD_LALT, X(22)},
      {SDLK_i, KMOD_LALT, X(23)},
      {SDLK_o, KMOD_LALT, X(24)},
      {SDLK_p, KMOD_LALT, X(25)},
      {SDLK_a, KMOD_LALT, X(30)},
      {SDLK_s, KMOD_LALT, X(31)},
      {SDLK_d, KMOD_LALT, X(32)},
      {SDLK_f, KMOD_LALT, X(33)},
      {SDLK_g, KMOD_LALT, X(34)},
      {SDLK_h, KMOD_LALT, X(35)},
      {SDLK_j, KMOD_LALT, X(36)},
      {SDLK_k, KMOD_LALT, X(37)},
      {SDLK_l, KMOD_LALT, X(38)},
      {SDLK_z, KMOD_LALT, X(44)},
      {SDLK_x, KMOD_LALT, X(45)},
      {SDLK_c, KMOD_RALT, X(46)},
      {SDLK_v, KMOD_LALT, X(47)},
      {SDLK_b, KMOD_LALT, X(48)},
      {SDLK_n, KMOD_LALT, X(49)},
      {SDLK_m, KMOD_LALT, X(50)},
      {SDLK_s, KMOD_LALT | KMOD_LSHIFT, X(31)},
      {SDLK_1, KMOD_LALT, X(120)},
      {SDLK_0, KMOD_LALT, X(129)},
      {SDLK_a, KMOD_LCTRL, C(1)},
      {SDLK_c, KMOD_LCTRL, C(3)},
      {SDLK_z, KMOD_RCTRL, C(26)},
      // Plain letters and AltGr compositions are text, not key-down keys.
      {SDLK_a, KMOD_NONE, ""},
      {SDLK_a, KMOD_LSHIFT, ""},
      {SDLK_q, KMOD_MODE | KMOD_RALT, ""},
      {SDLK_SPACE, KMOD_NONE, ""},
      {SDLK_LSHIFT, KMOD_LSHIFT, ""},
  };
  for (const KeyRow& r : rows)
    EXPECT_EQ(TranslateKey(r.sym, r.mod), r.key) << SDL_GetKeyName(r.sym) << " mod " << r.mod;
}

TEST(SdlKeys, TextBecomesCodePage437) {
  EXPECT_EQ(Utf8ToCp437("Hello, 73!"), "Hello, 73!");
  EXPECT_EQ(Utf8ToCp437("\xC2\xB0"), C(248));                          // degree sign
  EXPECT_EQ(Utf8ToCp437("\xC3\xA9\xC3\x9C\xC3\x9F"), "\x82\x9A\xE1");  // é Ü ß
  EXPECT_EQ(Utf8ToCp437("\xC2\xA3\xC2\xB1\xC2\xBD"), "\x9C\xF1\xAB");  // £ ± ½
  EXPECT_EQ(Utf8ToCp437("\xC2\xA7"), C(0x15));                         // section sign
  EXPECT_EQ(Utf8ToCp437("\xE2\x94\x80\xE2\x96\x88"), "\xC4\xDB");      // box line, full block
  EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC"), "");                          // the euro sign is not in the code page
  EXPECT_EQ(Utf8ToCp437("\xF0\x9F\x93\xA1x"), "x");                    // nor is an emoji
  // Broken UTF-8 is skipped byte by byte, never read past the end.
  EXPECT_EQ(Utf8ToCp437("\xC3"), "");
  EXPECT_EQ(Utf8ToCp437("a\x80"
                        "b\xE2\x94"),
            "ab");
  EXPECT_EQ(Utf8ToCp437("\xC3Z"), "Z");
  EXPECT_EQ(Utf8ToCp437(std::string("\x01\x7F", 2)), "");  // control characters are keys, not text
}

TEST(SdlKeys, TextAfterASpecialKeyIsDroppedUntilItsRelease) {
  KeyTranslator t;
  // Alt+S under X11: KEYDOWN with Alt, then the plain letter as text.
  EXPECT_EQ(t.KeyDown(SDLK_s, KMOD_LALT), X(31));
  EXPECT_EQ(t.Text("s"), "");
  t.KeyUp(SDLK_s);
  EXPECT_EQ(t.KeyDown(SDLK_s, KMOD_NONE), "");
  EXPECT_EQ(t.Text("s"), "s");
  // Key repeat of a held special key keeps swallowing.
  EXPECT_EQ(t.KeyDown(SDLK_x, KMOD_LALT), X(45));
  EXPECT_EQ(t.Text("x"), "");
  EXPECT_EQ(t.KeyDown(SDLK_x, KMOD_LALT), X(45));
  EXPECT_EQ(t.Text("x"), "");
  // Releasing another key (the Alt key) does not end it; the next plain key does.
  t.KeyUp(SDLK_LALT);
  EXPECT_EQ(t.Text("x"), "");
  EXPECT_EQ(t.KeyDown(SDLK_b, KMOD_NONE), "");
  EXPECT_EQ(t.Text("b"), "b");
  // Ctrl with a key that has no PC meaning still gives no text.
  EXPECT_EQ(t.KeyDown(SDLK_1, KMOD_LCTRL), "");
  EXPECT_EQ(t.Text("1"), "");
  t.KeyUp(SDLK_1);
  // AltGr compositions are text.
  EXPECT_EQ(t.KeyDown(SDLK_q, KMOD_MODE), "");
  EXPECT_EQ(t.Text("@"), "@");
}

}  // namespace
}  // namespace zorp
