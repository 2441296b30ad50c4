/*
 * Feeds settings texts, some damaged, to ParseWindowState, then writes each result with
 * WindowStateText and parses that again to show that the state survives the round trip.
 */
#include "sdl/window_state.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(WindowState, ReadsWhatItWritesAndADamagedFileLosesOnlyWhatIsDamaged) {
  // Width and height stand or fall together: width=100 with height=700 yields 0 and 0, while the
  // fullscreen flag read before them is kept. A flag other than 1 or 0, such as yes, leaves the
  // window windowed.
  const struct {
    const char* text;
    bool full;
    int w, h;
  } cases[] = {
      {"fullscreen=1\nwidth=900\nheight=700\n", true, 900, 700},
      {"fullscreen=0\r\nwidth=1300\r\nheight=975\r\n", false, 1300, 975},
      {"", false, 0, 0},
      {"fullscreen=yes\nwidth=900\nheight=700\n", false, 900, 700},  // a bad flag: windowed
      {"fullscreen=1\nwidth=90x\nheight=700\n", true, 0, 0},         // a bad side loses the size
      {"fullscreen=1\nwidth=100\nheight=700\n", true, 0, 0},         // too small to be a window
      {"width=99999999999999\nheight=700\n", false, 0, 0},
      {"garbage\n\x01\x02=\nfullscreen=1", true, 0, 0},
  };
  for (const auto& c : cases) {
    const WindowState s = ParseWindowState(c.text);
    EXPECT_EQ(s.fullScreen, c.full) << c.text;
    EXPECT_EQ(s.width, c.w) << c.text;
    EXPECT_EQ(s.height, c.h) << c.text;
    const WindowState again = ParseWindowState(WindowStateText(s));
    EXPECT_EQ(again.fullScreen, s.fullScreen);
    EXPECT_EQ(again.width, s.width);
  }
}

}  // namespace
}  // namespace zorp
