// What a configuration or backup must be before a line of it is taken.
#include "storage/detail/text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zorp::detail {
namespace {

// A few control bytes do not make the data binary: one among 16 characters passes, while 16 out of
// 16 are refused with their count.
TEST(TextCheck, TextPassesAndOtherBytesAreNamed) {
  const struct {
    const char* name;
    // Held as a std::string so that the zero-byte row, built with its length of 8, keeps the zero
    // and the e after it.
    std::string data;
    std::string why;  // empty: text
  } cases[] = {
      {"empty", "", ""},
      {"CR LF lines", "N0CALL    @221930z\r\nMAPLIST.USA\r\n", ""},
      {"no end on the last line", "abc\r\ndef", ""},
      {"a received packet's control bytes", "p,N0TEST>ZORP:`\x1c\x1d\x1e\x1fx\r\n\x1a", ""},
      {"a line at the limit", std::string(40, 'x') + "\r\n", ""},
      {"a line beyond it", "ok\r\n" + std::string(41, 'x') + "\r\n", "line 2 is 41 characters long"},
      {"a last line beyond it", std::string(41, 'x'), "line 1 is 41 characters long"},
      {"a zero byte", std::string("abc\r\nd\0e", 8), "binary data (a zero byte in line 2)"},
      {"mostly control bytes", "\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0e\x0f\x10\x11\x12\x13\x14",
       "binary data (16 control characters)"},
      {"a stray one", "abcdefghijklmn\x07o", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit of 40 leaves out the line end: 40 characters plus CR LF pass, 41 are refused even
    // without one.
    EXPECT_EQ(WhyNotText(c.data, 40), c.why);
  }
}

}  // namespace
}  // namespace zorp::detail
