// The virtual platform of headless runs and tests: a virtual clock that advances one slice per Idle,
// scripted serial channels whose input is injected and whose output is recorded with virtual times,
// a key queue, a tone log, and an in-memory framebuffer. The scenario player drives it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/platform.h"
#include "link/tnc_emulation.h"
#include "platform/key_queue.h"
#include "platform/virtual_clock.h"

namespace zorp {

// One scripted serial channel. Lives in the platform; the ports the program opens are views of it, so
// the player can inject and read whatever the program does with its ports.
// The records a run keeps for its dumps (writes to a port, tones) hold at most this many entries: past
// it the older half goes, so a run of weeks keeps its recent past and a bounded memory.
constexpr size_t kRunLogCap = 100000;

// Appends to a run log, dropping its older half when it is full.
template <typename T>
void AppendCapped(std::vector<T>& log, T entry) {
  if (log.size() >= kRunLogCap) log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kRunLogCap / 2));
  log.push_back(std::move(entry));
}

struct ScriptedChannel {
  std::string input;                                    // bytes waiting to be read by the program
  std::vector<std::pair<double, std::string>> written;  // (elapsed seconds, bytes) of the writes (capped)
  std::string name;                                     // the name the program opened it by
  int opens = 0;
  bool failOpen = false;  // the next open fails with TrapError{57}
  // The device is away (a pulled adapter, a peer that is down): a port opened on it reads as gone
  // and every open fails with downReason as the system's reason, until it is back.
  bool down = false;
  std::string downReason = "No such file or directory";
  int generation = 0;  // counts the times it went away
  bool dtr = false, rts = false, dsr = false;
};

struct ToneEvent {
  double time = 0;  // elapsed seconds when queued
  double hz = 0;
  double ticks = 0;
};

class VirtualPlatform : public Platform {
 public:
  VirtualPlatform(const LocalTime& start, std::unique_ptr<Files> files);

  // A "sim:" name opens the simulated TNC (sim_tnc.h) on the virtual clock, seen through the channel
  // it would have used: writes are recorded there and injected input still arrives. A "kiss:" or
  // "net:" name opens that link for real (serial_ports.h, with linkSettings), seen the same way; from
  // then on the virtual clock is held to real time, so that what the peer sends arrives at the
  // virtual moments it was sent.
  std::unique_ptr<SerialPort> OpenPort(std::string_view name, int baud) override;
  // Also takes a quit signal (quit_signals.h) as RealPlatform does.
  void Idle() override;
  std::vector<std::string> SerialDevices() override { return serialDevices; }
  bool Ending() const override { return ending_ || endNow_; }

  VirtualClock& virtualClock() { return *vclock_; }
  // Channel 1 is the TNC port, channel 2 the device port.
  ScriptedChannel& channel(int n) { return channels_[n == 2 ? 1 : 0]; }
  // Decides which channel a port name opens (the player answers from the settings); default: 1.
  std::function<int(std::string_view name)> channelOf;
  // Called after every Idle's clock step: the player delivers due scenario events here (and may
  // throw ProgramEnd).
  std::function<void()> onIdle;
  // What a "kiss:" or "net:" port takes from the settings (the player answers from them).
  std::function<TncLinkSettings()> linkSettings;
  // A "tcp:" name (a text TNC or a device on a TCP port) opens for real too, as "kiss:" and "net:"
  // do; otherwise it is the scripted port, as every other name.
  bool realTcp = false;

  void PushKey(const std::string& key) { keyQueue_.Push(key); }
  // Text pasted as the window pastes it: its first line, for a line prompt only.
  void PushPaste(std::string_view text) { keyQueue_.Paste(text); }
  size_t KeysWaiting() const { return keyQueue_.Size(); }
  // The tones queued, the latest kRunLogCap at most.
  const std::vector<ToneEvent>& tones() const { return toneLog_; }
  void SetEnding() { ending_ = true; }
  // The device behind a channel goes away (with the system's reason its opens then fail with) or
  // comes back.
  void SetChannelDown(int n, std::string reason);
  void SetChannelUp(int n) { channel(n).down = false; }

  double slice = 0.01;                     // virtual seconds per Idle
  std::vector<std::string> serialDevices;  // what SerialDevices reports

 private:
  class Keys;
  class NoPointer;
  class ToneLog;
  VirtualClock* vclock_ = nullptr;
  ScriptedChannel channels_[2];
  KeyQueue keyQueue_;
  std::vector<ToneEvent> toneLog_;
  bool ending_ = false;
  bool paced_ = false;     // a real link is open: Idle keeps the virtual clock behind real time
  double realOffset_ = 0;  // real steady seconds at virtual time 0
};

}  // namespace zorp
