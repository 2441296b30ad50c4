// The platform of a normal run on Linux: the real clock, the home directory over the shipped tree,
// the SDL window with its keyboard, pointer and speaker, and the serial devices by name.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/serial_ports.h"

namespace zorp {

class SdlWindow;

class RealPlatform : public Platform {
 public:
  RealPlatform(const std::string& home, const std::vector<std::string>& shippedDirs);
  ~RealPlatform() override;

  // Opens the window, then the sound. False when there is no display to open it on.
  bool OpenWindow();
  // F12's outcome: the picture's path, or "" and the reason.
  void OnScreenshot(std::function<void(const std::string& path, const std::string& error)> done);

  // The file in the home where the window keeps its size and full-screen choice.
  static constexpr const char* kWindowStateFile = "window.state";

  // "COM1:".."COM4:" open the devices portNames gives at the time of opening (the settings are read
  // only by then); "sim:" names go to simulatedPort. Ports the program opens are watched by Idle.
  std::unique_ptr<SerialPort> OpenPort(std::string_view name, int baud) override;
  // Waits up to 10 ms for input on the open ports, then takes the window's events and shows the
  // screen when it changed (at most about 60 times a second). Throws ProgramEnd{true} once the
  // window is closed.
  void Idle() override;
  bool Ending() const override { return closed_; }

  std::function<PortNames()> portNames;
  // What a "kiss:" or "net:" port takes from the settings at the time of opening.
  std::function<TncLinkSettings()> linkSettings;
  // Builds the simulated TNC for a "sim:" device name (after COM names are resolved); set to the
  // shipped simulator (sim_tnc.h) on construction; without it such names fail as bad names.
  std::function<std::unique_ptr<SerialPort>(std::string_view name, int baud)> simulatedPort;

 private:
  class WatchedPort;
  void WaitForPorts();
  void PresentIfChanged();

  std::unique_ptr<SdlWindow> window_;
  struct Watched {
    SerialPort* device = nullptr;
    bool hung = false;  // reported hang-up or an error: never waited on again
  };
  std::vector<Watched> watched_;  // the devices of the ports open now
  std::chrono::steady_clock::time_point lastPresent_{};
  uint64_t presentedGeneration_ = ~uint64_t{0};
  bool closed_ = false;
};

}  // namespace zorp
