// The platform of a normal run on Linux: the real clock, the home directory over the shipped tree,
// the SDL window with its keyboard, pointer and speaker, and the serial devices by name.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/platform.h"
#include "link/serial_ports.h"

namespace zorp {

class SdlSpeaker;
class SdlWindow;

class RealPlatform : public Platform {
 public:
  RealPlatform(const std::string& home, const std::vector<std::string>& shippedDirs);
  ~RealPlatform() override;

  // Opens the window, then the sound. False when there is no display to open it on.
  bool OpenWindow();
  // Runs on without a window (no display: a station whose screen is a web page): silent, and the
  // idle wait sleeps until something is due instead of ticking for window events.
  void GoWithoutWindow();

  // Another screen beside the window (the web page, serve/): the idle wait sleeps on its descriptor
  // too, for no longer than it says, and turns it after every wait.
  class Guest {
   public:
    virtual ~Guest() = default;
    virtual int PollFd() const = 0;
    virtual double DueIn() const = 0;
    virtual void Turn() = 0;
  };
  // The pointer is then present: a guest may click.
  void AddGuest(Guest& guest);
  // Input from a guest, taken as the window's own: a key, a paste, a click on the raster.
  void PushKey(std::string key);
  void Paste(std::string_view utf8);
  void Click(int x, int y, bool left, bool right);
  // F12 from a guest: the screen as it is now, as the window's F12 saves it.
  void ScreenshotNow();
  // F12's outcome: the picture's path, or "" and the reason.
  void OnScreenshot(std::function<void(const std::string& path, const std::string& error)> done);

  // The file in the home where the window keeps its size and full-screen choice.
  static constexpr const char* kWindowStateFile = "window.state";

  // "COM1:".."COM4:" open the devices portNames gives at the time of opening (the settings are read
  // only by then); "sim:" names go to simulatedPort. Ports the program opens are watched by Idle.
  std::unique_ptr<SerialPort> OpenPort(std::string_view name, int baud) override;
  std::vector<std::string> SerialDevices() override { return SerialDevicesPresent(); }
  // Shows the screen when it changed (at most about 60 times a second), then sleeps on the open
  // ports, the window's events and the guests until one of them has something, or until what the
  // caller said is due (DueIn; a tick when it said nothing), or the simulated TNC's next line, or a
  // guest's next turn, whichever comes first; then turns the guests and takes the window's events. Never sleeps while
  // window events wait. A signal ends the sleep early. Throws ProgramEnd{true} when the window is closed or a quit
  // signal arrives (quit_signals.h), and ProgramEnd{false} for another such request while the exit path of the first
  // one runs.
  void Idle() override;
  bool WaitsUntilDue() const override { return true; }
  // A few milliseconds of lines a turn: a flood then costs one pass of the window's events and one
  // poll per few hundred lines, and a key waits at most this long (plus a line) for its answer.
  double LineBudget() const override { return 0.004; }
  bool Ending() const override { return endNow_; }

  std::function<PortNames()> portNames;
  // What a "kiss:" or "net:" port takes from the settings at the time of opening.
  std::function<TncLinkSettings()> linkSettings;
  // Builds the simulated TNC for a "sim:" device name (after COM names are resolved); set to the
  // shipped simulator (sim_tnc.h) on construction; without it such names fail as bad names.
  std::function<std::unique_ptr<SerialPort>(std::string_view name, int baud)> simulatedPort;

 private:
  class WatchedPort;
  class ClickPointer;
  struct Watched {
    SerialPort* device = nullptr;
    bool hung = false;  // reported hang-up or an error: never waited on again
  };
  // Seconds the wait may last, given what the caller said; gathers the descriptors to sleep on.
  double PlanWait(std::vector<pollfd>& fds, std::vector<Watched*>& polled);
  // True when the window may have events to take.
  bool WaitForInput();
  void PresentIfChanged();
  void ShowBacklog(int waitingBytes);

  std::unique_ptr<SdlWindow> window_;
  SdlSpeaker* sdlSpeaker_ = nullptr;  // the speaker_, closed when quiet
  std::vector<Watched> watched_;      // the devices of the ports open now
  std::chrono::steady_clock::time_point lastPresent_{};
  std::chrono::steady_clock::time_point lastEvent_{};  // the window's last event: the operator is at work
  std::chrono::steady_clock::time_point lastBacklogNote_{};
  bool closed_ = false;  // the window's close was seen
  bool windowless_ = false;
  std::vector<Guest*> guests_;
  ClickPointer* clicks_ = nullptr;  // the pointer_, which also takes the guests' clicks
  std::string home_;
  std::function<void(const std::string& path, const std::string& error)> onShot_;
  bool eventsHeld_ = false;  // the last plan found window events already handed over
};

}  // namespace zorp
