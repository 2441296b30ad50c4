#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(Cp437, ToUtf8AndBack) {
  EXPECT_EQ(Cp437ToUtf8("AZ az"), "AZ az");
  EXPECT_EQ(Cp437ToUtf8("\xF8"), "\u00B0");   // degree sign
  EXPECT_EQ(Cp437ToUtf8("\x01\x7F"), "\u263A\u2302");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
  EXPECT_EQ(Cp437ToUtf8("\x9B\x9D\xAF"), "\u00A2\u00A5\u00BB");
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(Utf8ToCp437("\u20AC\xFF" "a\xE2\x82"), "??a?");  // no euro sign; malformed; truncated
}

}  // namespace
}  // namespace zorp
