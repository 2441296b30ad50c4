#include "sdl/tone_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorp {
namespace {

TEST(ToneQueue, SquareWaveThenRestThenSilence) {
  ToneQueue q(8000);
  q.Push(1000, 18.2 * 0.002);  // 16 samples: two periods of 8
  q.Push(0, 18.2 * 0.001);     // an 8-sample rest
  EXPECT_EQ(q.PendingSamples(), 24);
  std::vector<int16_t> out(40, 99);
  q.Fill(out.data(), 10);
  q.Fill(out.data() + 10, 30);  // the period carries on across calls
  std::string shape;
  for (int16_t s : out) shape += s > 0 ? '+' : s < 0 ? '-' : '0';
  EXPECT_EQ(shape, "++++----++++----" + std::string(24, '0'));
  EXPECT_EQ(out[0], ToneQueue::Amplitude);
  EXPECT_EQ(q.PendingSamples(), 0);
}

TEST(ToneQueue, PendingTimeAndClear) {
  ToneQueue q(22050);
  q.Push(700, 18.2);
  q.Push(-5, 9.1);
  EXPECT_NEAR(q.PendingSeconds(), 1.5, 1e-3);
  std::vector<int16_t> out(11025);
  q.Fill(out.data(), 11025);
  EXPECT_NEAR(q.PendingSeconds(), 1.0, 1e-3);
  q.Clear();
  EXPECT_EQ(q.PendingSamples(), 0);
  // Nonsense tones are rests or nothing, and a huge length is capped.
  q.Push(1e9, 1);
  q.Push(700, -1);
  q.Push(700, 0);
  q.Push(700, 1e30);
  EXPECT_NEAR(q.PendingSeconds(), 1 / 18.2 + 65535 / 18.2, 1e-2);
  q.Fill(out.data(), 100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0);
}

}  // namespace
}  // namespace zorp
