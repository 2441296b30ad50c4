// The speaker through SDL audio: a square wave played from a queue in the background, so Morse and
// cues never hold up the program. Without a usable audio device it stays silent but still keeps the
// queue's timing, so waits for the sound to end last as long as the sound would have.
#pragma once

#include <SDL.h>

#include <chrono>

#include "platform/platform.h"
#include "platform/tone_queue.h"

namespace zorp {

class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker();  // never throws: failing audio means silence
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  bool HasSound() const { return device_ != 0; }
  void Tone(double hz, double ticks) override;
  void Silence() override;
  double Queued() override;

 private:
  static void Callback(void* self, Uint8* stream, int len);

  bool audioInit_ = false;
  SDL_AudioDeviceID device_ = 0;
  ToneQueue queue_{22050};  // shared with the audio thread: touched only under the device lock
  std::chrono::steady_clock::time_point silentUntil_{};
};

}  // namespace zorp
