// The headless platform: scripted ports with their logs, keys, tones, ports down and up, the slices.
#include "platform/virtual_platform.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/error_trap.h"
#include "base/text.h"
#include "link/serial_ports.h"
#include "link/sim_tnc.h"
#include "platform/quit_signals.h"

namespace zorp {

namespace {

// Read from the steady clock, so setting the system's time does not disturb the pacing in Idle.
double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Once the channel's device has gone away, a port opened before reads as gone for good: the device
// that comes back is opened anew.
class ScriptedPort : public SerialPort {
 public:
  // The generation is copied at opening; once SetChannelDown raises the channel's number the two
  // differ for good, and this port stays dead even if the channel is opened again.
  ScriptedPort(ScriptedChannel& ch, Clock& clock) : ch_(ch), clock_(clock), generation_(ch.generation) {}
  std::string Name() const override { return ch_.name; }
  int Waiting() override { return Alive() ? static_cast<int>(ch_.input.size()) : 0; }
  std::string Read(int max) override {
    if (!Alive()) return {};
    const size_t n = std::min(ch_.input.size(), static_cast<size_t>(std::max(0, max)));
    std::string out = ch_.input.substr(0, n);
    ch_.input.erase(0, n);
    return out;
  }
  void Write(std::string_view bytes) override {
    // A port that has gone reads as empty, but writing to it throws, with the reason given to
    // SetChannelDown.
    if (!Alive()) throw TrapError{err::DeviceIO, ch_.name + ": " + ch_.downReason};
    AppendCapped(ch_.written, {clock_.Elapsed(), std::string(bytes)});
  }
  void SetDtr(bool on) override { ch_.dtr = on; }
  void SetRts(bool on) override { ch_.rts = on; }
  bool Dsr() override { return ch_.dsr; }
  bool Alive() const override { return generation_ == ch_.generation; }
  std::string Failure() const override { return Alive() ? std::string() : ch_.name + ": " + ch_.downReason; }

 private:
  ScriptedChannel& ch_;
  Clock& clock_;
  int generation_ = 0;
};

// The simulated TNC (or a real link) on a scripted channel: what the program writes is recorded as on
// any scripted port (so dumps show it), and lines a script injects arrive after what the device has
// printed.
class SimChannelPort : public SerialPort {
 public:
  SimChannelPort(std::unique_ptr<SerialPort> sim, ScriptedChannel& ch, Clock& clock)
      : sim_(std::move(sim)), ch_(ch), clock_(clock) {}
  std::string Name() const override { return sim_->Name(); }
  int Waiting() override {
    Gather();
    return static_cast<int>(buffer_.size());
  }
  std::string Read(int max) override {
    Gather();
    const size_t n = std::min(buffer_.size(), static_cast<size_t>(std::max(0, max)));
    std::string out = buffer_.substr(0, n);
    buffer_.erase(0, n);
    return out;
  }
  void Write(std::string_view bytes) override {
    // Recorded before it is passed on, so the log keeps the bytes even when the wrapped port
    // throws.
    AppendCapped(ch_.written, {clock_.Elapsed(), std::string(bytes)});
    sim_->Write(bytes);
  }
  void SetDtr(bool on) override { ch_.dtr = on; }
  void SetRts(bool on) override { ch_.rts = on; }
  bool Dsr() override { return ch_.dsr; }
  int PollFd() const override { return sim_->PollFd(); }
  bool Alive() const override { return sim_->Alive(); }
  bool Connected() override { return sim_->Connected(); }
  std::string Failure() const override { return sim_->Failure(); }

 private:
  // Only as much as the program has room for: a feed faster than the program waits in the link.
  void Gather() {
    constexpr size_t kRoom = 65536;
    if (const int waiting = sim_->Waiting(); waiting > 0 && buffer_.size() < kRoom)
      buffer_ += sim_->Read(static_cast<int>(std::min(static_cast<size_t>(waiting), kRoom - buffer_.size())));
    buffer_ += ch_.input;
    ch_.input.clear();
  }
  std::unique_ptr<SerialPort> sim_;
  ScriptedChannel& ch_;
  Clock& clock_;
  std::string buffer_;
};

}  // namespace

class VirtualPlatform::Keys : public Keyboard {
 public:
  explicit Keys(KeyQueue& q) : q_(q) {}
  std::string InKey() override { return q_.Take(); }
  LineKey InLineKey() override { return q_.TakeLineKey(); }

 private:
  KeyQueue& q_;
};

class VirtualPlatform::NoPointer : public Pointer {
 public:
  bool Present() override { return false; }
  PointerState State() override { return {}; }
  void Place(int, int) override {}
};

class VirtualPlatform::ToneLog : public Speaker {
 public:
  ToneLog(std::vector<ToneEvent>& log, Clock& clock) : log_(log), clock_(clock) {}
  void Tone(double hz, double ticks) override {
    const double now = clock_.Elapsed();
    AppendCapped(log_, ToneEvent{now, hz, ticks});
    // Tones play one after another, so a new one starts at the end of the last, or now if that has
    // passed. With 18.2 ticks sent at 10 s and again at 10.5 s, playEnd_ goes to 11 and then 12,
    // and Queued reports 1.5 s at that moment.
    playEnd_ = std::max(playEnd_, now) + ticks / 18.2;
  }
  void Silence() override { playEnd_ = clock_.Elapsed(); }
  double Queued() override { return std::max(0.0, playEnd_ - clock_.Elapsed()); }

 private:
  std::vector<ToneEvent>& log_;
  Clock& clock_;
  double playEnd_ = 0;
};

VirtualPlatform::VirtualPlatform(const LocalTime& start, std::unique_ptr<Files> files) {
  auto clock = std::make_unique<VirtualClock>(start);
  // Ownership goes to clock_; this plain pointer is kept because Idle needs Advance. The clock
  // must be in place before the ToneLog below, which holds a reference to it.
  vclock_ = clock.get();
  clock_ = std::move(clock);
  keys_ = std::make_unique<Keys>(keyQueue_);
  pointer_ = std::make_unique<NoPointer>();
  speaker_ = std::make_unique<ToneLog>(toneLog_, *clock_);
  files_ = std::move(files);
}

std::unique_ptr<SerialPort> VirtualPlatform::OpenPort(std::string_view name, int baud) {
  ScriptedChannel& ch = channel(channelOf ? channelOf(name) : 1);
  if (ch.failOpen) {
    ch.failOpen = false;
    throw TrapError{err::DeviceIO, "scripted open failure"};
  }
  if (ch.down) throw TrapError{err::DeviceIO, std::string(name) + ": " + ch.downReason};
  ch.name = std::string(name);
  ++ch.opens;
  // A name is taken by the form it begins as, valid or not: a malformed kiss: name fails as it would
  // in the window.
  const LinkForm* form = LinkFormByPrefix(name);
  const HeadlessOpen how = form ? form->headless : HeadlessOpen::Scripted;
  if (how == HeadlessOpen::InProcess) {
    if (!files_) throw TrapError{err::FileNotFound, "no files for the simulated TNC's traffic"};
    return std::make_unique<SimChannelPort>(OpenSimTnc(*clock_, *files_, Trim(name)), ch, *clock_);
  }
  if (how == HeadlessOpen::Real ||
      (how == HeadlessOpen::RealWhenAsked && realTcp && form->fits(Trim(name)) == NameFit::Yes)) {
    auto link = OpenSerialDevice(name, baud, PortNames{}, linkSettings ? linkSettings() : TncLinkSettings{});
    if (!paced_) {
      paced_ = true;
      realOffset_ = RealSeconds() - clock_->Elapsed();
    }
    return std::make_unique<SimChannelPort>(std::move(link), ch, *clock_);
  }
  return std::make_unique<ScriptedPort>(ch, *clock_);
}

void VirtualPlatform::SetChannelDown(int n, std::string reason) {
  ScriptedChannel& ch = channel(n);
  // Only the step from up to down raises the generation. A repeated call can still replace the
  // reason, and an empty one keeps what was there.
  if (!ch.down) ++ch.generation;
  ch.down = true;
  if (!reason.empty()) ch.downReason = std::move(reason);
}

void VirtualPlatform::Idle() {
  vclock_->Advance(slice);
  if (TakeQuitSignal() != 0) CloseRequested();
  if (paced_) {
    const double ahead = clock_->Elapsed() - (RealSeconds() - realOffset_);
    // The sleep is capped at 0.05 s a turn, so quit signals and onIdle are still served when
    // virtual time is far ahead. When it lags behind real time there is no sleep, and the loop
    // catches up.
    if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(ahead, 0.05)));
  }
  if (onIdle) onIdle();
}

}  // namespace zorp
