#include <gtest/gtest.h>

#include <string>

#include "serve/page_keys.h"

namespace zorp {
namespace {

std::string X(int code) { return std::string(1, '\0') + static_cast<char>(code); }
std::string C(int code) { return std::string(1, static_cast<char>(code)); }

constexpr PageModifiers kNone{};
constexpr PageModifiers kShift{true, false, false, false};
constexpr PageModifiers kCtrl{false, true, false, false};
constexpr PageModifiers kAlt{false, false, true, false};
constexpr PageModifiers kAltGr{false, false, false, true};

struct Row {
  const char* key;
  const char* code;
  PageModifiers mods;
  std::string want;
};

// The browser's names for the keys the window maps, and what the program must receive for them.
TEST(PageKeys, SameKeysAsTheWindow) {
  const Row rows[] = {
      {"F1", "F1", kNone, X(59)},
      {"F1", "F1", kShift, X(84)},
      {"F10", "F10", kCtrl, X(103)},
      {"F2", "F2", kAlt, X(105)},
      {"F11", "F11", kNone, X(133)},
      {"F12", "F12", kShift, X(136)},
      {"ArrowUp", "ArrowUp", kNone, X(72)},
      {"ArrowLeft", "ArrowLeft", kCtrl, X(115)},
      {"PageUp", "PageUp", kNone, X(73)},
      {"PageDown", "PageDown", kCtrl, X(118)},
      {"Home", "Numpad7", kNone, X(71)},
      {"End", "End", kCtrl, X(117)},
      {"Insert", "Insert", kNone, X(82)},
      {"Delete", "Delete", kNone, X(83)},
      {"Escape", "Escape", kNone, C(27)},
      {"Enter", "Enter", kNone, C(13)},
      {"Enter", "NumpadEnter", kCtrl, C(10)},
      {"Backspace", "Backspace", kNone, C(8)},
      {"Tab", "Tab", kNone, C(9)},
      {"Tab", "Tab", kShift, X(15)},
      // Chords by the key under the finger, whatever the layout's letter.
      {"s", "KeyS", kAlt, X(31)},
      {"ß", "KeyS", kAlt, X(31)},
      {"c", "KeyC", kCtrl, C(3)},
      {"1", "Digit1", kAlt, X(120)},
      {"0", "Digit0", kAlt, X(129)},
      // Text as code page 437; AltGr gives text, not a chord.
      {"P", "KeyP", kShift, "P"},
      {"p", "KeyP", kNone, "p"},
      {"é", "KeyE", kNone, C(0x82)},
      {"7", "Numpad7", kNone, "7"},
      {"@", "KeyQ", kAltGr, "@"},
      {" ", "Space", kNone, " "},
      // Nothing: chords the PC gives nothing for, keys that are no key, text outside the code page;
      // Ctrl+Alt+X is Alt+X, as in the window.
      {"=", "Equal", kCtrl, ""},
      {"x", "KeyX", PageModifiers{false, true, true, false}, X(45)},
      {"Dead", "BracketLeft", kNone, ""},
      {"Unidentified", "", kNone, ""},
      {"€", "KeyE", kAltGr, ""},
      {"ab", "KeyA", kNone, ""},
      {"", "", kNone, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(PageKey(r.key, r.code, r.mods), r.want) << r.key << " " << r.code;
}

TEST(PageKeys, OnlyPlainF12IsTheScreenshot) {
  EXPECT_TRUE(IsScreenshotKey("F12", kNone));
  EXPECT_FALSE(IsScreenshotKey("F12", kShift));
  EXPECT_FALSE(IsScreenshotKey("F11", kNone));
}

}  // namespace
}  // namespace zorp
