// The ports as the program holds them. An adapter can be unplugged, a TCP peer can hang up or not
// answer, nobody may be attached to a pseudo-terminal; the rest of the program must not notice more
// than a notice. A held port swallows the failures of its device, drops what is written while the
// device cannot take it, tries to open it again every RetrySeconds from its reads and writes, and
// tells the operator: the top status slot once ("TNC port lost"), stderr once per new problem, and
// the lasting notice (PortProblem) while it lasts. A TNC port that comes to work (again) has the TNC
// set up again before anything else is written to it.
#pragma once

#include <memory>
#include <string>

#include "base/platform.h"

namespace zorp {

struct Zorp;

class HeldPort : public SerialPort {
 public:
  static constexpr double RetrySeconds = 10;

  // channel 1 is the TNC port, 2 the device port; device may be null (it could not be opened, for
  // the reason failure gives).
  HeldPort(Zorp& z, int channel, std::string name, int baud, std::unique_ptr<SerialPort> device,
           std::string failure = {});

  std::string Name() const override;
  int Waiting() override;
  std::string Read(int max) override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override;
  void SetRts(bool on) override;
  bool Dsr() override;
  int PollFd() const override;
  // True while the device is there and carries bytes.
  bool Alive() const override;
  bool Connected() override { return Usable(); }

 private:
  bool Usable();
  void Lost(std::string why);
  void TryReopen();
  void CameUp();
  void Problem(std::string text);

  Zorp& z_;
  int channel_;
  std::string name_;
  int baud_;
  std::unique_ptr<SerialPort> device_;
  double retryTime_ = 0;
  bool up_ = false;     // the device carried bytes when last looked at
  bool wasUp_ = false;  // it has worked at some time
  bool dtr_ = false, rts_ = false, linesSet_ = false;
};

// Opens a port by its configured name and speed and holds it. A port that cannot be opened now is
// held all the same (and tried again later), with its problem reported; an empty or "NONE" name
// gives null.
std::unique_ptr<SerialPort> HoldPort(Zorp& z, int channel, std::string_view name, std::string_view baud);

// Closes the port of a channel (1 the TNC, 2 the device) and opens it again by the name and speed the
// settings give now, as start-up does: the TNC port only when TncPortOn (and then the TNC is set up),
// the device port only when a device is configured on it.
void ReopenPort(Zorp& z, int channel);

// Keeps the lasting notice of a port problem on the map's second row (and takes it away once the
// port works or the operator hid it), and the status line's port mark up to date. Cheap when
// nothing changed; called every main-loop turn.
void KeepPortNotice(Zorp& z);
// The operator hides the notices shown now (the "Z" key); a new problem shows again.
void HidePortNotice(Zorp& z);
// The TNC port's part of the mode status line: " NO TNC" while the TNC port is in use but does not
// work, " TNC " + the pseudo-terminal's name while it is a working pseudo-terminal, else "".
std::string TncPortMark(const Zorp& z);

}  // namespace zorp
