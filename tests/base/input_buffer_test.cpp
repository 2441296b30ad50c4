// The port's input buffer against a plain string doing the same: lines taken from the front, more
// read behind them, held lines put back in front, the whole exchanged, and the remembered carriage
// return never stale after any of them.
#include "base/input_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace zorp {
namespace {

TEST(InputBuffer, BehavesAsTheStringItStandsFor) {
  std::mt19937 rnd(23);
  auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
  auto text = [&] {
    std::string s;
    for (int k = pick(40); k > 0; --k) s += "ab\r\n"[pick(4)];
    return s;
  };
  InputBuffer b;
  std::string model;
  for (int step = 0; step < 20000; ++step) {
    switch (pick(8)) {
      case 0:
      case 1: {  // a line taken, as the reader takes it
        const size_t cr = b.find('\r');
        ASSERT_EQ(cr, model.find('\r'));
        if (cr != std::string::npos) {
          b.erase(0, cr + 1);
          model.erase(0, cr + 1);
        }
        break;
      }
      case 2: {  // a piece cut from the front, longer than what is left at times
        const size_t n = static_cast<size_t>(pick(30));
        b.erase(0, n);
        model.erase(0, n);
        break;
      }
      case 3: {
        const std::string more = text();
        b += more;
        model += more;
        break;
      }
      case 4: {  // the held lines back in front
        const std::string held = text();
        b.insert(0, held);
        model.insert(0, held);
        break;
      }
      case 5: {
        std::string other = text(), otherModel = other;
        b.swap(other);
        model.swap(otherModel);
        ASSERT_EQ(other, otherModel);
        break;
      }
      case 6: {  // inside, not at the front
        const size_t at = static_cast<size_t>(pick(10)), n = static_cast<size_t>(pick(5));
        if (at <= model.size()) {
          b.erase(at, n);
          model.erase(at, n);
        }
        break;
      }
      default:
        if (pick(20) == 0) {
          b.clear();
          model.clear();
        } else if (pick(20) == 0) {
          const std::string s = text();
          b = s;
          model = s;
        }
        break;
    }
    ASSERT_EQ(b.View(), model) << "step " << step;
    ASSERT_EQ(b.size(), model.size());
    ASSERT_EQ(b.empty(), model.empty());
    ASSERT_EQ(b.find('\r'), model.find('\r'));
    ASSERT_EQ(b.find('\n'), model.find('\n'));
    if (!model.empty()) {
      ASSERT_EQ(b.find('\r', 1), model.find('\r', 1));
    }
  }
  std::ostringstream shown;
  b = "K1ABC>ZORP:x\r";
  shown << b;
  EXPECT_EQ(shown.str(), "K1ABC>ZORP:x\r");
  EXPECT_TRUE(b == "K1ABC>ZORP:x\r");
  EXPECT_TRUE(b.starts_with("K1ABC>"));
}

}  // namespace
}  // namespace zorp
