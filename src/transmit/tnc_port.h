// The ports as the program holds them. An adapter can be unplugged and a TCP peer can hang up at any
// moment; the rest of the program must not notice more than a notice. A held port swallows the
// failures of its device, reports the loss once in the top status slot, drops what is written while
// the device is gone, and tries to open it again every RetrySeconds from its reads.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace zorp {

struct Zorp;

class HeldPort : public SerialPort {
 public:
  static constexpr double RetrySeconds = 10;

  // channel 1 is the TNC port, 2 the device port; device may be null (it could not be opened).
  HeldPort(Zorp& z, int channel, std::string name, int baud, std::unique_ptr<SerialPort> device);

  std::string Name() const override;
  int Waiting() override;
  std::string Read(int max) override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override;
  void SetRts(bool on) override;
  bool Dsr() override;
  int PollFd() const override;
  bool Alive() const override;

 private:
  bool Usable();
  void Lost();
  void TryReopen();
  void Notice(std::string_view what);

  Zorp& z_;
  int channel_;
  std::string name_;
  int baud_;
  std::unique_ptr<SerialPort> device_;
  double retryTime_ = 0;
  bool dtr_ = false, rts_ = false, linesSet_ = false;
};

// Opens a port by its configured name and speed and holds it. A port that cannot be opened now is
// held all the same (and tried again later), with its notice shown; an empty or "NONE" name gives
// null.
std::unique_ptr<SerialPort> HoldPort(Zorp& z, int channel, std::string_view name, std::string_view baud);

}  // namespace zorp
