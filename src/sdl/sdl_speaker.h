// The speaker through SDL audio: a square wave played from a queue in the background, so Morse and
// cues never hold up the program. The audio device is opened when the first tone comes and closed
// again once it has been quiet for a while, so a quiet station holds no sound server connection and
// no audio thread. Without a usable audio device it stays silent but still keeps the queue's timing,
// so waits for the sound to end last as long as the sound would have.
#pragma once

#include <SDL.h>

#include <chrono>

#include "base/platform.h"
#include "sdl/tone_queue.h"

namespace zorp {

class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker() = default;  // opens nothing yet
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // True when tones are heard: opens the device now if it was not open yet.
  bool HasSound();
  void Tone(double hz, double ticks) override;
  void Silence() override;
  double Queued() override;
  // Closes the device once everything queued has played and it has been quiet for kQuietClose.
  void CloseWhenQuiet();

  static constexpr std::chrono::seconds kQuietClose{20};

 private:
  static void Callback(void* self, Uint8* stream, int len);
  bool Open();
  void Close();

  bool audioInit_ = false;
  bool unavailable_ = false;  // opening failed once (or no device can exist): silent from now on
  SDL_AudioDeviceID device_ = 0;
  ToneQueue queue_{22050};  // shared with the audio thread: touched only under the device lock
  std::chrono::steady_clock::time_point silentUntil_{};  // without a device: when the sound would end
  std::chrono::steady_clock::time_point soundUntil_{};   // with one: when the last tone queued ends
};

// Whether this machine can have an audio device at all: a sound server's socket or a sound card.
// Asked before SDL's audio starts, so a machine with neither gets no audio subsystem (nor the audio
// libraries' complaints on stderr). An explicit SDL_AUDIODRIVER always counts as yes.
bool AudioDeviceLikely();

}  // namespace zorp
