// The speaker's queue of square-wave tones, counted in samples. Pure: the SDL speaker feeds its audio
// callback from it under the audio lock, and tests read the samples directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace zorp {

class ToneQueue {
 public:
  static constexpr double TicksPerSecond = 18.2;
  static constexpr int16_t Amplitude = 4000;
  // Beyond this many queued tones new ones are dropped, so a runaway sender cannot exhaust memory.
  static constexpr size_t MaxTones = 65536;

  explicit ToneQueue(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 1) {}

  // hz at or below 0, or above what the rate can carry, is a rest of the same length.
  void Push(double hz, double ticks);
  // Writes n samples: the queued tones in order, silence once they run out.
  void Fill(int16_t* out, int n);
  void Clear();
  int64_t PendingSamples() const { return pending_; }
  double PendingSeconds() const { return static_cast<double>(pending_) / rate_; }
  int Rate() const { return rate_; }

 private:
  struct Piece {
    double hz = 0;
    int64_t samples = 0;
  };
  int rate_;
  std::deque<Piece> tones_;
  int64_t pending_ = 0;
  double phase_ = 0;  // 0..1 through the current period
};

}  // namespace zorp
