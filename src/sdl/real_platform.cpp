// The windowed platform: window, speaker and ports opened, guests, and the idle wait's one poll.
#include "sdl/real_platform.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/error_trap.h"
#include "link/sim_tnc.h"
#include "platform/linux_files.h"
#include "platform/quit_signals.h"
#include "platform/real_clock.h"
#include "sdl/screenshot.h"
#include "sdl/sdl_speaker.h"
#include "sdl/sdl_window.h"

namespace zorp {

namespace {

using Steady = std::chrono::steady_clock;

// The wait of a caller that did not say when it has something due: the waiting loops that poll the
// clock for their pauses keep their resolution.
constexpr double kTick = 0.01;
// The longest sleep even when nothing is due: what the window system needs now and then (its
// screen-saver heartbeat) and any time the program keeps that no caller announced stay on time.
constexpr double kLongestWait = 1.0;
// How soon a port that cannot carry bytes yet (a connect under way, a pty without a peer) is looked
// at again: it has no descriptor worth sleeping on.
constexpr double kNotConnectedLook = 0.25;
// After the operator's last key or click the wait stays at a tick for this long: input that the
// window system hands over in more than one step (input methods) arrives without delay.
constexpr auto kAwake = std::chrono::milliseconds(500);
constexpr auto kPresentInterval = std::chrono::milliseconds(16);
// Input waiting beyond this is shown in the window's title, so the operator sees the program lag.
constexpr int kBacklogNoteBytes = 16 * 1024;
constexpr auto kBacklogNoteInterval = std::chrono::milliseconds(500);

double SecondsOf(Steady::duration d) { return std::chrono::duration<double>(d).count(); }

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
  bool Connected() override { return device_->Connected(); }
  std::string Failure() const override { return device_->Failure(); }
  double InputDueIn() override { return device_->InputDueIn(); }

 private:
  std::unique_ptr<SerialPort> device_;
  std::vector<Watched>& watched_;
};

// The window's pointer, and the clicks a guest sends: a click is seen once, where it was made, and
// the pointer then rests there while no window has one.
class RealPlatform::ClickPointer : public Pointer {
 public:
  explicit ClickPointer(SdlWindow& window) : window_(window) {}
  bool Present() override { return window_.IsOpen() || guests; }
  PointerState State() override {
    if (clicked_) {
      clicked_ = false;
      PointerState s = click_;
      click_.left = click_.right = false;
      return s;
    }
    if (window_.IsOpen()) return window_.PointerNow();
    return click_;
  }
  void Place(int, int) override {}
  void Click(int x, int y, bool left, bool right) {
    click_ = {x, y, left, right};
    clicked_ = true;
  }
  bool guests = false;

 private:
  SdlWindow& window_;
  PointerState click_;
  bool clicked_ = false;
};

namespace {

class SilentSpeaker : public Speaker {
 public:
  void Tone(double, double) override {}
  void Silence() override {}
  double Queued() override { return 0; }
};

}  // namespace

RealPlatform::RealPlatform(const std::string& home, const std::vector<std::string>& shippedDirs) : home_(home) {
  clock_ = std::make_unique<RealClock>();
  files_ = std::make_unique<LinuxFiles>(home, shippedDirs);
  window_ = std::make_unique<SdlWindow>();
  window_->SetScreenshotDir(home);
  window_->SetStateFile(home + "/" + kWindowStateFile);
  keys_ = std::make_unique<SdlKeyboard>(*window_);
  auto pointer = std::make_unique<ClickPointer>(*window_);
  clicks_ = pointer.get();
  pointer_ = std::move(pointer);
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
  auto speaker = std::make_unique<SdlSpeaker>();
  sdlSpeaker_ = speaker.get();
  speaker_ = std::move(speaker);
  return true;
}

void RealPlatform::OnScreenshot(std::function<void(const std::string& path, const std::string& error)> done) {
  onShot_ = done;
  window_->OnScreenshot(std::move(done));
}

void RealPlatform::GoWithoutWindow() {
  windowless_ = true;
  speaker_ = std::make_unique<SilentSpeaker>();
}

void RealPlatform::AddGuest(Guest& guest) {
  guests_.push_back(&guest);
  clicks_->guests = true;
}

void RealPlatform::PushKey(std::string key) {
  window_->PushKey(std::move(key));
  lastEvent_ = Steady::now();
}

void RealPlatform::Paste(std::string_view utf8) {
  window_->Paste(utf8);
  lastEvent_ = Steady::now();
}

void RealPlatform::Click(int x, int y, bool left, bool right) {
  clicks_->Click(x, y, left, right);
  lastEvent_ = Steady::now();
}

void RealPlatform::ScreenshotNow() {
  std::string path, error;
  try {
    path = SaveScreenshot(screen_, home_).raster;
  } catch (const TrapError& t) {
    error = t.detail.empty() ? "cannot write the screenshot" : t.detail;
  }
  if (onShot_) onShot_(path, error);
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
  PresentIfChanged();
  // The display connection is read when it has something (or may: no descriptor, an interrupted
  // poll); the keyboard's own look once a turn takes the rest. Reading it on every pass cost a
  // flood a third of its time.
  const bool windowMayHaveEvents = WaitForInput();
  for (Guest* g : guests_) g->Turn();
  if (windowMayHaveEvents && window_->Pump(0)) lastEvent_ = Steady::now();
  // The window's close button and the quit signals take the eXit way out; each is one request.
  const bool closedNow = window_->Closed() && !closed_;
  if (window_->Closed()) closed_ = true;
  if (TakeQuitSignal() != 0 || closedNow) CloseRequested();
  PresentIfChanged();
  if (sdlSpeaker_) sdlSpeaker_->CloseWhenQuiet();
}

// Input already waiting on a port is left out of the sleep (poll would wake at once, again and again,
// while the program is busy elsewhere, say in a prompt): the wait is then a tick, as is any wait when
// the window's events have no descriptor. A device that hung up is never waited on again.
double RealPlatform::PlanWait(std::vector<pollfd>& fds, std::vector<Watched*>& polled) {
  double wait = std::isinf(dueIn_) ? kTick : std::clamp(dueIn_, 0.0, kLongestWait);
  dueIn_ = std::numeric_limits<double>::infinity();
  const auto now = Steady::now();
  if (now - lastEvent_ < kAwake) wait = std::min(wait, kTick);
  if (window_->NeedsPresent(screen_)) wait = std::min(wait, SecondsOf(lastPresent_ + kPresentInterval - now));
  int backlog = 0;
  for (Watched& w : watched_) {
    if (w.hung || !w.device->Alive()) continue;
    // A connection being made, a pty nobody is attached to: looked at again soon, never slept on
    // (a pty without a peer reads as hung up and would wake the wait at once, again and again).
    if (!w.device->Connected()) {
      wait = std::min(wait, kNotConnectedLook);
      continue;
    }
    const int waiting = w.device->Waiting();
    backlog = std::max(backlog, waiting);
    const int fd = w.device->PollFd();
    if (waiting > 0) {
      wait = std::min(wait, kTick);
    } else if (fd < 0) {
      wait = std::min(wait, w.device->InputDueIn());
    } else {
      fds.push_back({fd, POLLIN, 0});
      polled.push_back(&w);
    }
  }
  ShowBacklog(backlog);
  for (const Guest* g : guests_) {
    wait = std::min(wait, g->DueIn());
    if (g->PollFd() >= 0) fds.push_back({g->PollFd(), POLLIN, 0});
  }
  const int windowFd = window_->EventFd();
  // Last of the descriptors, where WaitForInput finds it.
  if (windowFd >= 0) fds.push_back({windowFd, POLLIN, 0});
  else if (!windowless_) wait = std::min(wait, kTick);
  // Events the window system already handed over sit in memory, where no descriptor shows them:
  // asked only before a sleep, since a turn that does not sleep reads the keyboard anyway.
  eventsHeld_ = wait > 0 && window_->EventsWaiting();
  if (eventsHeld_) wait = 0;
  return std::max(0.0, wait);
}

bool RealPlatform::WaitForInput() {
  std::vector<pollfd> fds;
  std::vector<Watched*> polled;
  const double wait = PlanWait(fds, polled);
  const int windowFd = window_->EventFd();
  const size_t windowAt = fds.size() - 1;  // meaningful when windowFd >= 0: PlanWait puts it last
  // A quit signal ends the wait at once.
  if (QuitSignalFd() >= 0) fds.push_back({QuitSignalFd(), POLLIN, 0});
  // Rounded up: waking a hair early would only mean another turn that finds nothing due yet.
  const int ms = static_cast<int>(std::ceil(wait * 1000.0));
  if (fds.empty() && ms == 0) return true;
  const int ready = poll(fds.data(), fds.size(), ms);
  if (ready < 0) return true;  // a signal: the caller looks again
  if (ready == 0) return eventsHeld_ || windowFd < 0;
  for (size_t i = 0; i < polled.size(); ++i)
    if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) polled[i]->hung = true;
  return eventsHeld_ || windowFd < 0 || fds[windowAt].revents != 0;
}

void RealPlatform::ShowBacklog(int waitingBytes) {
  const auto now = Steady::now();
  if (now - lastBacklogNote_ < kBacklogNoteInterval) return;
  lastBacklogNote_ = now;
  window_->SetTitleNote(waitingBytes > kBacklogNoteBytes ? std::to_string(waitingBytes / 1024) + " kB of input waiting"
                                                         : std::string());
}

void RealPlatform::PresentIfChanged() {
  if (!window_->NeedsPresent(screen_)) return;
  const auto now = Steady::now();
  if (now - lastPresent_ < kPresentInterval) return;
  window_->Present(screen_);
  lastPresent_ = now;
}

}  // namespace zorp
