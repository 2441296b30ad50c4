// Opening a serial device by the system's own name. "COM1:".."COM4:" stand for the devices the
// settings Com1Device..Com4Device name; the others are named directly:
//   "/dev/..."        a serial device node (serial_tty.h)
//   "tcp:host:port"   a TCP connection (serial_tcp.h)
//   "pty"             a new pseudo-terminal (serial_pty.h)
//   "sim:..."         the simulated TNC (sim_tnc.h), which the platform builds itself (see OpenSerialDevice)
//   "kiss:DEVICE"     a TNC in KISS mode on any of the devices above but "sim:" (kiss_tnc.h)
//   "net:host:port"   a network feed of monitored lines (net_feed.h)
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/tnc_emulation.h"

namespace zorp {

struct PortNames {
  std::string com[4];  // what "COM1:".."COM4:" open
};

// The device name a port name stands for: a COM name (any letter case, colon optional) becomes its
// configured device; any other name comes back trimmed of blanks. Only one step is taken, so a COM
// device configured as another COM name cannot loop.
std::string PortDeviceName(std::string_view name, const PortNames& names);

// True for a device name of the simulated TNC: "sim:" with an optional traffic file after the colon,
// or "SIM", in any letter case.
bool IsSimPortName(std::string_view device);

// Opens the device at baud. Returns nullptr for a "sim:" name (also when a COM name maps to one): the
// caller owns the simulated TNC and builds it itself. Throws TrapError{52} for an empty or "NONE" name,
// {64} for a name of no known kind, and the device's own errors (57, 24, 25, 5) when it fails to open.
// A "kiss:" or "net:" name takes link from the settings.
std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view name, int baud, const PortNames& names,
                                             const TncLinkSettings& link = {});

}  // namespace zorp
