// Opening a serial device by the system's own name. "COM1:".."COM4:" stand for the devices the
// settings Com1Device..Com4Device name; the others are named directly, in the forms of the table of
// link forms (link_forms.h): a device path, "tcp:host:port", "pty", "sim:...", "kiss:DEVICE",
// "net:host:port". KindOfPortName tells them apart; OpenSerialDevice opens each by its row.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "link/link_forms.h"
#include "link/tnc_emulation.h"

namespace zorp {

// The kind of a port name as typed or stored (blanks around it ignored, prefixes and COM in any
// letter case): "" and "NONE" are None; "COM1".."COM4" with or without the colon are Com; a name
// beginning with "/" is a Device; Unknown for anything else, including "tcp:" without a valid
// host:port.
PortKind KindOfPortName(std::string_view name);

// The device name a port name stands for: a COM name (any letter case, colon optional) becomes its
// configured device; any other name comes back trimmed of blanks. Only one step is taken, so a COM
// device configured as another COM name cannot loop.
std::string PortDeviceName(std::string_view name, const PortNames& names);

// True for a device name of the simulated TNC: "sim:" with an optional traffic file after the colon,
// or "SIM", in any letter case.
bool IsSimPortName(std::string_view device);

// Opens the device at baud. Returns nullptr for a "sim:" name (also when a COM name maps to one): the
// caller owns the simulated TNC and builds it itself. Throws TrapError{52} for an empty or "NONE" name,
// {64} for a name of no known kind, and the device's own errors (57, 24, 25, 5) when it fails to open;
// the error's detail names the device and gives the system's reason. A "kiss:" or "net:" name takes
// link from the settings.
std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view name, int baud, const PortNames& names,
                                             const TncLinkSettings& link = {});

// Whether two port names stand for the same device: the same device node (also through a symbolic
// link such as /dev/serial/by-id/...; COM names by their configured devices), the same TCP address.
// Every "pty" and "sim:" is a device of its own; None is no device.
bool SameDevice(std::string_view a, std::string_view b, const PortNames& names);

// The serial devices present now, for the operator to choose from: /dev/serial/by-id/* (the stable
// names of USB adapters), /dev/ttyUSB*, /dev/ttyACM*, and the /dev/ttyS* that have a UART behind them.
std::vector<std::string> SerialDevicesPresent();

}  // namespace zorp
