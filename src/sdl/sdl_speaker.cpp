// SDL audio for the speaker: opened on the first tone, closed when quiet, silent without a device.
#include "sdl/sdl_speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zorp {

namespace {

using Steady = std::chrono::steady_clock;

// The sound libraries SDL probes print their own complaints about a missing sound card on stderr;
// the speaker falls back to silence, which needs no such message. Holds stderr on /dev/null while
// it lives.
class QuietStderr {
 public:
  QuietStderr() {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // Saved as a close-on-exec duplicate, so a child program does not inherit it. If this fails,
    // saved_ stays -1, stderr is left alone and the destructor has nothing to restore.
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

Steady::duration Seconds(double s) {
  return std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(s));
}

}  // namespace

bool AudioDeviceLikely() {
  namespace fs = std::filesystem;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && *driver) return true;
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  // The error_code overloads do not throw: a path that cannot be examined counts as absent, and a
  // /dev/snd that cannot be opened gives an empty loop.
  std::error_code ec;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    const fs::path dir(run);
    if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec)) return true;
  }
  for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
}

SdlSpeaker::~SdlSpeaker() { Close(); }

// Tries for a device at most once unsuccessfully: a failure sets unavailable_, which nothing
// resets, so later tones skip the probing. After a plain Close the next call opens the device
// again.
bool SdlSpeaker::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  const QuietStderr quiet;
  if (!AudioDeviceLikely() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  audioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 23 ms: short enough that Silence is heard at once
  want.callback = &SdlSpeaker::Callback;
  want.userdata = this;
  // Only the frequency may differ from what was asked; SDL converts the rest, so Callback can rely
  // on 16-bit mono samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    unavailable_ = true;
    return false;
  }
  // Replaced without the lock because a newly opened device is paused: the callback does not touch
  // queue_ until the next line starts it.
  queue_ = ToneQueue(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// The device goes before the subsystem, and audioInit_ keeps each SDL_InitSubSystem matched by one
// SDL_QuitSubSystem. Calling it twice is harmless.
void SdlSpeaker::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioInit_ = false;
}

bool SdlSpeaker::HasSound() { return Open(); }

void SdlSpeaker::CloseWhenQuiet() {
  if (device_ == 0 || Steady::now() < soundUntil_ + kQuietClose) return;
  // soundUntil_ is only a clock estimate, so the queue itself must also be empty before closing.
  if (Queued() > 0) return;
  Close();
}

void SdlSpeaker::Callback(void* self, Uint8* stream, int len) {
  auto* sp = static_cast<SdlSpeaker*>(self);
  // SDL counts len in bytes: 1024 bytes are 512 samples.
  sp->queue_.Fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
}

void SdlSpeaker::Tone(double hz, double ticks) {
  const auto now = Steady::now();
  const auto length = Seconds(std::clamp(ticks, 0.0, 65535.0) / ToneQueue::TicksPerSecond);
  if (!Open()) {
    if (!(ticks > 0)) return;
    silentUntil_ = std::max(silentUntil_, now) + length;
    return;
  }
  // Tones queue end to end: with 2 s still to play, a 1 s tone moves the end to 3 s from now;
  // after a pause it counts from now.
  soundUntil_ = std::max(soundUntil_, now) + length;
  SDL_LockAudioDevice(device_);
  queue_.Push(hz, ticks);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::Silence() {
  // Back to the clock's epoch, so without a device Queued gets a negative remainder and returns 0.
  silentUntil_ = {};
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  queue_.Clear();
  SDL_UnlockAudioDevice(device_);
}

double SdlSpeaker::Queued() {
  if (device_ == 0) {
    const auto left = silentUntil_ - Steady::now();
    return std::max(0.0, std::chrono::duration<double>(left).count());
  }
  SDL_LockAudioDevice(device_);
  const double seconds = queue_.PendingSeconds();
  SDL_UnlockAudioDevice(device_);
  return seconds;
}

}  // namespace zorp
