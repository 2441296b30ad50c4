// The tone queue: square-wave tones pushed as Hz and ticks and filled into audio samples.
#include "sdl/tone_queue.h"

#include <algorithm>
#include <cmath>

namespace zorp {

void ToneQueue::Push(double hz, double ticks) {
  if (!(ticks > 0) || tones_.size() >= MaxTones) return;
  // The longest single tone the classic SOUND statement allows, about an hour.
  const double seconds = std::min(ticks, 65535.0) / TicksPerSecond;
  const auto samples = static_cast<int64_t>(std::llround(seconds * rate_));
  if (samples <= 0) return;
  if (!(hz > 0) || hz > rate_ / 2.0 || !std::isfinite(hz)) hz = 0;
  tones_.push_back({hz, samples});
  pending_ += samples;
}

void ToneQueue::Fill(int16_t* out, int n) {
  int i = 0;
  while (i < n && !tones_.empty()) {
    Piece& p = tones_.front();
    const int run = static_cast<int>(std::min<int64_t>(p.samples, n - i));
    const double step = p.hz / rate_;
    for (int k = 0; k < run; ++k, ++i) {
      if (p.hz == 0) {
        out[i] = 0;
        continue;
      }
      out[i] = phase_ < 0.5 ? Amplitude : static_cast<int16_t>(-Amplitude);
      phase_ += step;
      if (phase_ >= 1) phase_ -= std::floor(phase_);
    }
    p.samples -= run;
    pending_ -= run;
    if (p.samples == 0) tones_.pop_front();
  }
  std::fill(out + i, out + n, int16_t{0});
}

void ToneQueue::Clear() {
  tones_.clear();
  pending_ = 0;
  phase_ = 0;
}

}  // namespace zorp
