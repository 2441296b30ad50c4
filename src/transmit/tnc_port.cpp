#include "transmit/tnc_port.h"

#include <cmath>

#include "core/error_trap.h"
#include "core/notices.h"
#include "core/text.h"
#include "core/whole_number.h"
#include "core/zorp.h"
#include "transmit/tnc.h"

namespace zorp {

HeldPort::HeldPort(Zorp& z, int channel, std::string name, int baud, std::unique_ptr<SerialPort> device)
    : z_(z), channel_(channel), name_(std::move(name)), baud_(baud), device_(std::move(device)) {
  retryTime_ = z_.io.clock().Timer();
}

std::string HeldPort::Name() const { return device_ ? device_->Name() : name_; }

void HeldPort::Notice(std::string_view what) {
  ShowSlot(z_, Slot::Top, std::string(channel_ == 1 ? "TNC" : "Device") + " port " + std::string(what));
}

void HeldPort::Lost() {
  device_.reset();
  retryTime_ = z_.io.clock().Timer();
  Notice("lost");
}

void HeldPort::TryReopen() {
  const double now = z_.io.clock().Timer();
  if (std::abs(now - retryTime_) < RetrySeconds) return;
  retryTime_ = now;
  try {
    device_ = z_.io.OpenPort(name_, baud_);
  } catch (const TrapError&) {
    device_.reset();
  }
  if (!device_) return;
  try {
    if (linesSet_) {
      device_->SetDtr(dtr_);
      device_->SetRts(rts_);
    }
  } catch (const TrapError&) {
    Lost();
    return;
  }
  Notice("reopened");
}

// Whether the device is there now; a lost one is dropped, a missing one tried again when due. A TNC
// that could not be set up while its port was down is set up once the port is back, unless a command
// sequence is running (it would land in the middle of it).
bool HeldPort::Usable() {
  if (device_ && !device_->Alive()) Lost();
  if (!device_) TryReopen();
  if (!device_) return false;
  if (channel_ == 1 && z_.tnc.InitDue && z_.tnc.CommandDepth == 0 && z_.tnc.Port1.get() == this) InitTNC(z_, 1);
  return device_ != nullptr;
}

int HeldPort::Waiting() {
  if (!Usable()) return 0;
  try {
    return device_->Waiting();
  } catch (const TrapError&) {
    Lost();
    return 0;
  }
}

std::string HeldPort::Read(int max) {
  if (!Usable()) return {};
  try {
    return device_->Read(max);
  } catch (const TrapError&) {
    Lost();
    return {};
  }
}

void HeldPort::Write(std::string_view bytes) {
  if (!Usable()) return;
  try {
    device_->Write(bytes);
  } catch (const TrapError&) {
    Lost();
  }
}

void HeldPort::SetDtr(bool on) {
  dtr_ = on;
  linesSet_ = true;
  if (!device_) return;
  try {
    device_->SetDtr(on);
  } catch (const TrapError&) {
    Lost();
  }
}

void HeldPort::SetRts(bool on) {
  rts_ = on;
  linesSet_ = true;
  if (!device_) return;
  try {
    device_->SetRts(on);
  } catch (const TrapError&) {
    Lost();
  }
}

bool HeldPort::Dsr() {
  if (!device_) return false;
  try {
    return device_->Dsr();
  } catch (const TrapError&) {
    Lost();
    return false;
  }
}

int HeldPort::PollFd() const { return device_ ? device_->PollFd() : -1; }

bool HeldPort::Alive() const { return device_ && device_->Alive(); }

std::unique_ptr<SerialPort> HoldPort(Zorp& z, int channel, std::string_view name, std::string_view baud) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty() || UCase(trimmed) == "NONE") return nullptr;
  const int speed = ClampToInt(Val(baud));
  std::unique_ptr<SerialPort> device;
  try {
    device = z.io.OpenPort(name, speed);
  } catch (const TrapError&) {
    device.reset();
  }
  auto held = std::make_unique<HeldPort>(z, channel, std::string(name), speed, std::move(device));
  if (!held->Alive()) ShowSlot(z, Slot::Top, std::string(channel == 1 ? "TNC" : "Device") + " port not open");
  return held;
}

}  // namespace zorp
