#include "platform/real_platform.h"

#include <SDL.h>
#include <poll.h>

#include <cstdlib>


#include "core/error_trap.h"
#include "platform/linux_files.h"
#include "platform/real_clock.h"
#include "platform/sdl_speaker.h"
#include "platform/sdl_window.h"
#include "platform/sim_tnc.h"

namespace zorp {

namespace {

constexpr int kIdleWaitMs = 10;
constexpr auto kPresentInterval = std::chrono::milliseconds(16);

// Probing for a display with none there makes the window systems' libraries print their own
// complaints (Wayland's about XDG_RUNTIME_DIR among them); without either variable there is none.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

// A port as the program holds it: the device itself, registered with the idle wait while it lives.
class RealPlatform::WatchedPort : public SerialPort {
 public:
  WatchedPort(std::unique_ptr<SerialPort> device, std::vector<Watched>& watched)
      : device_(std::move(device)), watched_(watched) {
    watched_.push_back({device_.get(), false});
  }
  ~WatchedPort() override {
    std::erase_if(watched_, [this](const Watched& w) { return w.device == device_.get(); });
  }
  std::string Name() const override { return device_->Name(); }
  int Waiting() override { return device_->Waiting(); }
  std::string Read(int max) override { return device_->Read(max); }
  void Write(std::string_view bytes) override { device_->Write(bytes); }
  void SetDtr(bool on) override { device_->SetDtr(on); }
  void SetRts(bool on) override { device_->SetRts(on); }
  bool Dsr() override { return device_->Dsr(); }
  int PollFd() const override { return device_->PollFd(); }
  bool Alive() const override { return device_->Alive(); }

 private:
  std::unique_ptr<SerialPort> device_;
  std::vector<Watched>& watched_;
};

RealPlatform::RealPlatform(const std::string& home, const std::vector<std::string>& shippedDirs) {
  clock_ = std::make_unique<RealClock>();
  files_ = std::make_unique<LinuxFiles>(home, shippedDirs);
  window_ = std::make_unique<SdlWindow>();
  window_->SetScreenshotDir(home);
  window_->SetStateFile(home + "/" + kWindowStateFile);
  keys_ = std::make_unique<SdlKeyboard>(*window_);
  pointer_ = std::make_unique<SdlPointer>(*window_);
  simulatedPort = [this](std::string_view device, int) { return OpenSimTnc(*clock_, *files_, std::string(device)); };
}

// The window goes before the ports' owner could outlive it: the program's state is gone by now.
RealPlatform::~RealPlatform() = default;

// With no display SDL falls back to a driver that shows nothing; a window nobody can see is no
// window, unless the operator chose that driver (tests and screenshots do).
// The sound comes only once there is a window: without one the program's one-line message must be
// the first and only thing it prints, and opening audio lets the sound libraries talk.
bool RealPlatform::OpenWindow() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = chosen && *chosen;
  if (!driverChosen && !HasDisplay()) return false;
  if (!window_->Open()) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) return false;
  speaker_ = std::make_unique<SdlSpeaker>();
  return true;
}

void RealPlatform::OnScreenshot(std::function<void(const std::string& path, const std::string& error)> done) {
  window_->OnScreenshot(std::move(done));
}

std::unique_ptr<SerialPort> RealPlatform::OpenPort(std::string_view name, int baud) {
  const PortNames names = portNames ? portNames() : PortNames{};
  std::unique_ptr<SerialPort> device;
  const std::string deviceName = PortDeviceName(name, names);
  if (IsSimPortName(deviceName)) {
    if (!simulatedPort) throw TrapError{err::BadFileName, "no simulated TNC in this build"};
    device = simulatedPort(deviceName, baud);
  } else {
    device = OpenSerialDevice(name, baud, names, linkSettings ? linkSettings() : TncLinkSettings{});
  }
  if (!device) throw TrapError{err::DeviceIO, "the port could not be opened"};
  return std::make_unique<WatchedPort>(std::move(device), watched_);
}

void RealPlatform::Idle() {
  WaitForPorts();
  window_->Pump(0);
  if (window_->Closed()) {
    closed_ = true;
    throw ProgramEnd{true};
  }
  PresentIfChanged();
}

// Input already waiting needs no wake-up (and would wake poll at once while the program is busy
// elsewhere, say in a prompt), nor does a device that hung up: those are left out of the wait.
void RealPlatform::WaitForPorts() {
  std::vector<pollfd> fds;
  std::vector<Watched*> polled;
  for (Watched& w : watched_) {
    const int fd = w.device->PollFd();
    if (fd < 0 || w.hung || !w.device->Alive() || w.device->Waiting() > 0) continue;
    fds.push_back({fd, POLLIN, 0});
    polled.push_back(&w);
  }
  if (poll(fds.data(), fds.size(), kIdleWaitMs) <= 0) return;
  for (size_t i = 0; i < fds.size(); ++i)
    if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) polled[i]->hung = true;
}

void RealPlatform::PresentIfChanged() {
  const uint64_t generation = screen_.Generation();
  if (generation == presentedGeneration_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPresent_ < kPresentInterval) return;
  window_->Present(screen_);
  presentedGeneration_ = generation;
  lastPresent_ = now;
}

}  // namespace zorp
