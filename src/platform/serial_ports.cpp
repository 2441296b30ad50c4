/*
 * Turns a port name into an open line. OpenSerialDevice first maps the name through the COM table,
 * then lets its form pick the opener. A "kiss:" name opens its inner device by calling
 * OpenSerialDevice again and wraps the result, while a "net:" name wraps a TCP connection. Nothing
 * is remembered between calls.
 */
#include "platform/serial_ports.h"

#include "core/error_trap.h"
#include "core/text.h"
#include "platform/kiss_tnc.h"
#include "platform/net_feed.h"
#include "platform/serial_pty.h"
#include "platform/serial_tcp.h"
#include "platform/serial_tty.h"

namespace zorp {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && UCase(s.substr(0, prefix.size())) == UCase(prefix);
}

// 0..3 for "COM1".."COM4" with an optional colon, -1 for anything else.
int ComIndex(std::string_view trimmed) {
  // "com3:" becomes "COM3" and gives 2. Only one colon is dropped, so "COM3::" is still five
  // characters long and gives -1.
  std::string u = UCase(trimmed);
  if (!u.empty() && u.back() == ':') u.pop_back();
  if (u.size() != 4 || u.compare(0, 3, "COM") != 0 || u[3] < '1' || u[3] > '4') return -1;
  return u[3] - '1';
}

}  // namespace

std::string PortDeviceName(std::string_view name, const PortNames& names) {
  std::string trimmed = Trim(name);
  int com = ComIndex(trimmed);
  // A COM name with a blank setting comes back empty, which OpenSerialDevice reports as not
  // configured.
  return com >= 0 ? Trim(names.com[com]) : trimmed;
}

bool IsSimPortName(std::string_view device) {
  const std::string trimmed = Trim(device);
  return StartsWithNoCase(trimmed, "sim:") || UCase(trimmed) == "SIM";
}

std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view name, int baud, const PortNames& names,
                                             const TncLinkSettings& link) {
  std::string device = PortDeviceName(name, names);
  if (device.empty() || UCase(device) == "NONE") {
    throw TrapError{err::BadFileNumber, "port " + std::string(name) + " is not configured"};
  }
  if (IsSimPortName(device)) return nullptr;
  if (IsKissPortName(device)) {
    const std::string inner = Trim(std::string_view(device).substr(5));
    // The simulated TNC must be caught here, even behind a COM name: the nested call would return
    // nullptr for it, and wire->Name() needs a real port.
    if (IsSimPortName(PortDeviceName(inner, names)) || IsKissPortName(inner) || IsNetPortName(inner))
      throw TrapError{err::BadFileName, device + ": not a port name"};
    auto wire = OpenSerialDevice(inner, baud, names);
    // Taken before the port is moved away in the next statement.
    std::string wireName = wire->Name();
    return OpenKissTnc(std::move(wire), link, "kiss:" + wireName);
  }
  if (IsNetPortName(device)) return OpenNetFeed(OpenTcp(std::string_view(device).substr(4)), link, device);
  if (StartsWithNoCase(device, "tcp:")) return OpenTcp(std::string_view(device).substr(4));
  if (UCase(device) == "PTY") return OpenPty(baud);
  if (device.front() == '/') return OpenTty(device, baud);
  throw TrapError{err::BadFileName, device + ": not a port name"};
}

}  // namespace zorp
