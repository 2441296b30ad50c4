/*
 * Feeds tones to SDL's audio thread through a queue of samples or, when no device opened, keeps
 * only a deadline on the steady clock. The constructor settles which of the two holds, and Tone,
 * Silence and Queued branch on it. With a device, they take its lock around the queue, because the
 * callback drains the same queue on another thread.
 */
#include "platform/sdl_speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace zorp {

namespace {

// The sound libraries SDL probes print their own complaints about a missing sound card on stderr;
// the speaker falls back to silence, which needs no such message. Holds stderr on /dev/null while
// it lives.
class QuietStderr {
 public:
  QuietStderr() {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlSpeaker::SdlSpeaker() {
  // Lives to the end of the constructor, so stderr comes back on the early returns too.
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 23 ms: short enough that Silence is heard at once
  want.callback = &SdlSpeaker::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return;
  // The device may run at another rate than asked, so the queue is rebuilt for the real one; the
  // device is still paused, so the callback cannot be using it yet.
  queue_ = ToneQueue(have.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Callback(void* self, Uint8* stream, int len) {
  auto* sp = static_cast<SdlSpeaker*>(self);
  sp->queue_.Fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
}

void SdlSpeaker::Tone(double hz, double ticks) {
  if (device_ == 0) {
    if (!(ticks > 0)) return;
    const auto now = std::chrono::steady_clock::now();
    const auto length = std::chrono::duration<double>(std::min(ticks, 65535.0) / ToneQueue::TicksPerSecond);
    // Tones follow one another: with 2 s still to run, a 1 s tone moves the deadline to 3 s from
    // now.
    silentUntil_ = std::max(silentUntil_, now) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(length);
    return;
  }
  SDL_LockAudioDevice(device_);
  queue_.Push(hz, ticks);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::Silence() {
  if (device_ == 0) {
    silentUntil_ = {};
    return;
  }
  SDL_LockAudioDevice(device_);
  queue_.Clear();
  SDL_UnlockAudioDevice(device_);
}

double SdlSpeaker::Queued() {
  if (device_ == 0) {
    const auto left = silentUntil_ - std::chrono::steady_clock::now();
    return std::max(0.0, std::chrono::duration<double>(left).count());
  }
  SDL_LockAudioDevice(device_);
  const double seconds = queue_.PendingSeconds();
  SDL_UnlockAudioDevice(device_);
  return seconds;
}

}  // namespace zorp
