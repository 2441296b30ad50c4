// Held ports: a lost device told once and reopened every 10 s, the TNC set up again once it works.
#include "transmit/tnc_port.h"

#include <cmath>
#include <cstdio>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "link/serial_ports.h"
#include "pages/status_lines.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr int kNoticeRow = 2;
constexpr int kNoticeFg = 15, kNoticeBg = 4;

const char* PortTitle(int channel) { return channel == 1 ? "TNC" : "Device"; }

bool IsPseudoTerminal(std::string_view device) { return device.starts_with("/dev/pts/"); }

// A device that is there but cannot carry bytes yet.
std::string WaitingFor(const std::string& device) {
  return IsPseudoTerminal(device) ? device + " (pty): waiting for a program to attach" : device + ": connecting";
}

// "COM1: cannot be opened", "/dev/ttyUSB0: cannot be opened".
std::string Named(const std::string& name, std::string_view what) {
  return name + (name.ends_with(":") ? " " : ": ") + std::string(what);
}

// The screen shows code page 437, which has no dash of that length.
std::string ScreenText(std::string text) {
  const std::string dash = "\xE2\x80\x94";
  for (size_t at = text.find(dash); at != std::string::npos; at = text.find(dash, at))
    text.replace(at, dash.size(), "-");
  return text;
}

// The notice of the first port with a problem the operator has not hidden, "" when there is none.
std::string NoticeText(const Zorp& z) {
  // The TNC port comes first, so a device port problem shows only while the TNC port has none or
  // its notice is hidden.
  for (int i = 0; i < 2; ++i) {
    const std::string& problem = z.tnc.PortProblem[i];
    if (problem.empty() || z.tnc.ProblemHidden[i]) continue;
    // Recognised by the endings WaitingFor writes, so the wording there and here must change
    // together. Such a device is already open and is not reopened every 10 s, hence no "retrying"
    // hint for it.
    const bool waiting = problem.ends_with("waiting for a program to attach") || problem.ends_with("connecting");
    const std::string text = ScreenText(std::string(PortTitle(i + 1)) + " port: " + problem);
    // The hint goes as far as the row allows; the problem itself comes first.
    for (const char* hint : {"  (retrying, Z hides)", "  (Z hides)"}) {
      if (waiting && hint[3] == 'r') continue;
      // The long hint takes 21 columns and the short one 11: a problem text of up to 59 characters
      // gets the long one, 60 to 69 the short one, and a longer text none.
      if (text.size() + std::string_view(hint).size() <= 80) return text + hint;
    }
    return text;
  }
  return {};
}

// Columns 52-79 of the mode status line are its free field; the line is recognised by its fixed
// fields so that a notice or prompt on the row is never overwritten.
constexpr int kMarkCol = 52, kMarkWidth = 28;

bool ModeLineShown(const std::string& row) {
  return (row.starts_with(" XMT |") || row.starts_with(" xmt |")) && At(row, kMarkCol - 1) == '|';
}

}  // namespace

HeldPort::HeldPort(Zorp& z, int channel, std::string name, int baud, std::unique_ptr<SerialPort> device,
                   std::string failure)
    : z_(z), channel_(channel), name_(std::move(name)), baud_(baud), device_(std::move(device)) {
  // Counts the opening just done as an attempt, so the first retry comes RetrySeconds later.
  retryTime_ = z_.io.clock().Timer();
  if (!device_) {
    Problem(failure.empty() ? Named(name_, "cannot be opened") : failure);
  } else if (device_->Alive() && device_->Connected()) {
    // Set directly rather than through CameUp, which would mark a set-up as due: whoever opens a
    // port that works at once calls InitTNC itself.
    up_ = wasUp_ = true;
    z_.tnc.PortProblem[channel_ - 1].clear();
  } else if (device_->Alive()) {
    Problem(WaitingFor(device_->Name()));
  } else {
    Problem(device_->Failure());
  }
}

std::string HeldPort::Name() const { return device_ ? device_->Name() : name_; }

void HeldPort::Problem(std::string text) {
  std::string& problem = z_.tnc.PortProblem[channel_ - 1];
  // A retry that fails for the same reason stops here, so it neither prints to stderr again nor
  // brings back a notice the operator hid.
  if (problem == text) return;
  problem = std::move(text);
  z_.tnc.ProblemHidden[channel_ - 1] = false;
  std::fprintf(stderr, "zorp: %s port: %s\n", PortTitle(channel_), problem.c_str());
}

// Takes the text by value because it often comes from the device that the first statement
// destroys.
void HeldPort::Lost(std::string why) {
  device_.reset();
  up_ = false;
  retryTime_ = z_.io.clock().Timer();
  ShowSlot(z_, Slot::Top, std::string(PortTitle(channel_)) + " port lost");
  Problem(why.empty() ? Named(name_, "the device has gone") : why);
}

void HeldPort::TryReopen() {
  const double now = z_.io.clock().Timer();
  // Timer counts seconds since midnight, so the difference can turn negative. With retryTime_
  // 86395 and now 3 it is -86392; without abs the retry would be held off for almost a day.
  if (std::abs(now - retryTime_) < RetrySeconds) return;
  retryTime_ = now;
  try {
    device_ = z_.io.OpenPort(name_, baud_);
  } catch (const TrapError& e) {
    device_.reset();
    Problem(e.detail.empty() ? Named(name_, "cannot be opened") : e.detail);
  }
  // An opened device need not carry bytes yet, so the problem text stays until Usable finds it
  // connected and calls CameUp.
  if (!device_) return;
  try {
    // A new device knows nothing of the line states asked for earlier. On the shared port DTR
    // selects the TNC or the GPS, so it has to be put back.
    if (linesSet_) {
      device_->SetDtr(dtr_);
      device_->SetRts(rts_);
    }
  } catch (const TrapError&) {
    Lost(device_ ? device_->Failure() : std::string());
  }
}

// The device carries bytes (again): the problem is over, and a TNC gets its whole set-up before
// anything else reaches it.
void HeldPort::CameUp() {
  up_ = true;
  z_.tnc.PortProblem[channel_ - 1].clear();
  z_.tnc.ProblemHidden[channel_ - 1] = false;
  ShowSlot(z_, Slot::Top, std::string(PortTitle(channel_)) + (wasUp_ ? " port reopened" : " port open"));
  std::fprintf(stderr, "zorp: %s port: %s works\n", PortTitle(channel_), Name().c_str());
  wasUp_ = true;
  if (channel_ == 1) z_.tnc.InitDue = true;
}

// Whether the device carries bytes now; a lost one is dropped, a missing one tried again when due, a
// connection being made or a pseudo-terminal without a peer waited for. The TNC's set-up runs when
// due, unless a command sequence is running (it would land in the middle of it).
bool HeldPort::Usable() {
  // Lost restarts the retry clock, so the TryReopen below does nothing in this same call.
  if (device_ && !device_->Alive()) Lost(device_->Failure());
  if (!device_) TryReopen();
  if (!device_) return false;
  bool connected = false;
  try {
    connected = device_->Connected();
  } catch (const TrapError& e) {
    Lost(e.detail);
    return false;
  }
  // Asking Connected can itself reveal that the device has failed, so Alive is checked a second
  // time.
  if (!device_->Alive()) {
    Lost(device_->Failure());
    return false;
  }
  if (!connected) {
    up_ = false;
    Problem(WaitingFor(device_->Name()));
    return false;
  }
  if (!up_) CameUp();
  // InitTNC talks through Port1 and so comes back into this method; it clears InitDue when it
  // finds the port alive, which keeps the set-up from starting over. The check against Port1 holds
  // it back until this object is stored there. A mere Waiting or Read can therefore take as long
  // as a whole set-up.
  if (channel_ == 1 && z_.tnc.InitDue && z_.tnc.CommandDepth == 0 && z_.tnc.Port1.get() == this) InitTNC(z_, 1);
  // Looked at afresh, because the port may have been lost during the set-up.
  return device_ != nullptr && up_;
}

int HeldPort::Waiting() {
  if (!Usable()) return 0;
  try {
    return device_->Waiting();
  } catch (const TrapError& e) {
    Lost(e.detail);
    return 0;
  }
}

std::string HeldPort::Read(int max) {
  if (!Usable()) return {};
  try {
    return device_->Read(max);
  } catch (const TrapError& e) {
    Lost(e.detail);
    return {};
  }
}

void HeldPort::Write(std::string_view bytes) {
  if (!Usable()) return;
  try {
    device_->Write(bytes);
  } catch (const TrapError& e) {
    Lost(e.detail);
  }
}

// Remembers the state even without a device, for TryReopen to apply. It skips Usable, so changing
// a line never triggers a reopening or a set-up.
void HeldPort::SetDtr(bool on) {
  dtr_ = on;
  linesSet_ = true;
  if (!device_) return;
  try {
    device_->SetDtr(on);
  } catch (const TrapError& e) {
    Lost(e.detail);
  }
}

void HeldPort::SetRts(bool on) {
  rts_ = on;
  linesSet_ = true;
  if (!device_) return;
  try {
    device_->SetRts(on);
  } catch (const TrapError& e) {
    Lost(e.detail);
  }
}

bool HeldPort::Dsr() {
  if (!device_) return false;
  try {
    return device_->Dsr();
  } catch (const TrapError& e) {
    Lost(e.detail);
    return false;
  }
}

int HeldPort::PollFd() const { return device_ ? device_->PollFd() : -1; }

// Only reports what Usable last found plus the device's own state; unlike Connected it neither
// retries nor starts a set-up, so InitTNC can ask it freely.
bool HeldPort::Alive() const { return up_ && device_ && device_->Alive(); }

std::unique_ptr<SerialPort> HoldPort(Zorp& z, int channel, std::string_view name, std::string_view baud) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty() || UCase(trimmed) == "NONE") return nullptr;
  // The speed setting is text: "9600" becomes 9600, and a number too large for an int is clamped.
  const int speed = ClampToInt(Val(baud));
  std::unique_ptr<SerialPort> device;
  std::string failure;
  try {
    device = z.io.OpenPort(name, speed);
  } catch (const TrapError& e) {
    device.reset();
    failure = e.detail;
  }
  // Built even when device is null; the failure text then becomes the port's first problem.
  auto held = std::make_unique<HeldPort>(z, channel, std::string(name), speed, std::move(device), failure);
  if (!held->Alive()) ShowSlot(z, Slot::Top, std::string(PortTitle(channel)) + " port not open");
  return held;
}

void ReopenPort(Zorp& z, int channel) {
  TncState& t = z.tnc;
  const Settings& s = z.set;
  const int i = channel == 1 ? 0 : 1;
  (channel == 1 ? t.Port1 : t.Port2).reset();
  // The problem belonged to the port just closed. If the channel is now switched off, no new
  // HeldPort would clear it and the notice would stay.
  t.PortProblem[i].clear();
  t.ProblemHidden[i] = false;
  if (channel == 1) {
    t.InitDue = false;
    if (s.TncPortOn == 0) return;
    t.Port1 = HoldPort(z, 1, s.TNCport, s.TNCbaud);
    if (!t.Port1) return;
    if (s.HSPmode != 0) {
      // Must precede InitTNC, or the set-up could go to the GPS. A port that is down remembers the
      // lines for its reopening.
      t.Port1->SetDtr(true);
      t.Port1->SetRts(true);
      t.HspOnGps = false;
    }
    // If the port is not working yet, this only sets InitDue, and Usable runs the set-up later.
    InitTNC(z, 1);
    return;
  }
  // With a shared port the GPS is read through the TNC's port, so it gives no reason to open the
  // device port.
  const bool gpsOnDevicePort = s.GpsDevice != 0 && s.HSPmode == 0;
  if (gpsOnDevicePort || s.WxDevice != 0 || s.DfDevice != 0 || s.OutGgaDevice != 0)
    t.Port2 = HoldPort(z, 2, s.DevicePort, s.DeviceBaud);
}

void KeepPortNotice(Zorp& z) {
  if (z.ui.ScreenOff || !MapShown(z)) return;
  Framebuffer& fb = z.io.screen();
  const std::string text = NoticeText(z);
  std::string& shown = z.tnc.NoticeOnScreen;
  if (!text.empty()) {
    const std::string line = PadTo(Left(text, 80), 80);
    if (fb.RowText(kNoticeRow) != line) fb.TextAt(kNoticeRow, 1, line, kNoticeFg, kNoticeBg);
    shown = line;
  } else if (!shown.empty()) {
    if (fb.RowText(kNoticeRow) == shown) fb.TextAt(kNoticeRow, 1, Spaces(80), fb.Foreground(), 0);
    shown.clear();
  }
  const int row = z.ui.ScreenRows - 1;
  const std::string mode = fb.RowText(row);
  if (!ModeLineShown(mode)) return;
  const std::string want = ModeStatusFree(z);
  if (Mid(mode, kMarkCol, kMarkWidth) != want) fb.TextAt(row, kMarkCol, want, fb.Foreground(), 0);
}

void HidePortNotice(Zorp& z) {
  // Marks both channels, including a device port problem whose notice was still waiting behind the
  // TNC's. A port without a problem is not marked, so its next one will show.
  for (int i = 0; i < 2; ++i)
    if (!z.tnc.PortProblem[i].empty()) z.tnc.ProblemHidden[i] = true;
  KeepPortNotice(z);
}

std::string TncPortMark(const Zorp& z) {
  if (z.set.TncPortOn == 0 || !z.tnc.Port1) return {};
  // Does not look at ProblemHidden: the mark remains after the operator has hidden the notice.
  if (!z.tnc.PortProblem[0].empty()) return " NO TNC";
  const std::string device = z.tnc.Port1->Name();
  return IsPseudoTerminal(device) ? " TNC " + device : std::string();
}

}  // namespace zorp
