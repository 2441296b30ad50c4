/*
 * Checks the note shown after a screenshot: the path shortened with "~", the bare file name with
 * or without "in the home", or the error text.
 */
#include "app/window_run.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(ScreenshotNote, WherePictureWentInTheNoteSlot) {
  const struct {
    const char* path;
    const char* error;
    const char* want;
  } cases[] = {
      {"/home/u/z/zorp-20261224-214500.png", "", "Saved ~/z/zorp-20261224-214500.png"},
      {"/home/u/.local/share/zorp/zorp-20261224-214500.png", "", "Saved zorp-20261224-214500.png in the home"},
      {"/srv/a/long/way/down/there/zorp-20261224-214500.png", "", "Saved zorp-20261224-214500.png"},
      {"", "png /x: No space left on device", "Screenshot failed: png /x: No space left on device"},
  };
  for (const auto& c : cases) {
    const std::string note = ScreenshotNote(c.path, c.error, "/home/u/.local/share/zorp", "/home/u");
    EXPECT_EQ(note, c.want) << c.path;
  }
  // The "in the home" form is the longest success note in the table, 42 characters, so it is the
  // one held against the slot's width.
  EXPECT_LE(
      ScreenshotNote("/home/u/.local/share/zorp/zorp-20261224-214500.png", "", "/home/u/.local/share/zorp", "/home/u")
          .size(),
      kNoteWidth);
}

}  // namespace
}  // namespace zorp
