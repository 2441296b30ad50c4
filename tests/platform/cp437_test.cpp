/*
 * Converts between code page 437 bytes and Unicode in both directions, including the symbols that
 * the page gives to control codes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(Cp437, ToUtf8AndBack) {
  EXPECT_EQ(Cp437ToUtf8("AZ az"), "AZ az");
  EXPECT_EQ(Cp437ToUtf8("\xF8"), "\u00B0");  // degree sign
  EXPECT_EQ(Cp437ToUtf8("\x01\x7F"), "\u263A\u2302");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
  EXPECT_EQ(Cp437ToUtf8("\x9B\x9D\xAF"), "\u00A2\u00A5\u00BB");
  // Starts at 1: byte 0 shows as a space, which converts back to 0x20.
  for (int b = 1; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b))), b) << b;
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // no euro sign in the code page
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

}  // namespace
}  // namespace zorp
