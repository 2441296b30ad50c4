/*
 * Checks two dump formatters: one cuts timed port writes into lines at CR, the other unrolls a
 * ring buffer from its oldest entry.
 */
#include "app/dump.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(DumpLines, PortLinesSplitAtCrWithTimes) {
  const std::vector<std::pair<double, std::string>> written = {
      {0.5, "\x03"}, {0.55, "MYCALL N0CALL"}, {0.6, "\r"}, {1.234, "a\r\nb"}, {2.0, "c\x7F"}};
  // A line takes the time of the write that ends it, here 0.60 and not 0.50; an unended rest takes
  // the last write's.
  EXPECT_EQ(PortLines(written),
            (std::vector<std::string>{"T0.60 \\x03MYCALL N0CALL", "T1.23 a", "T2.00 \\x0Abc\\x7F"}));
  EXPECT_TRUE(PortLines({}).empty());
  EXPECT_EQ(PortLines({{3.0, "\r\r"}}), (std::vector<std::string>{"T3.00 ", "T3.00 "}));
}

TEST(DumpLines, TrafListOldestFirst) {
  std::vector<std::string> ring = {"c", "d", "a", "b"};
  EXPECT_EQ(TrafListOldestFirst(ring, 2), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(TrafListOldestFirst(ring, 4), (std::vector<std::string>{"c", "d", "a", "b"}));
}

}  // namespace
}  // namespace zorp
