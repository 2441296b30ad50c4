#include "link/serial_ports.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/error_trap.h"
#include "base/text.h"
#include "link/kiss_tnc.h"
#include "link/net_feed.h"
#include "link/serial_pty.h"
#include "link/serial_tcp.h"
#include "link/serial_tty.h"

namespace zorp {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && UCase(s.substr(0, prefix.size())) == UCase(prefix);
}

// 0..3 for "COM1".."COM4" with an optional colon, -1 for anything else.
int ComIndex(std::string_view trimmed) {
  std::string u = UCase(trimmed);
  if (!u.empty() && u.back() == ':') u.pop_back();
  if (u.size() != 4 || u.compare(0, 3, "COM") != 0 || u[3] < '1' || u[3] > '4') return -1;
  return u[3] - '1';
}

// What a KISS TNC can sit on: a device, a TCP connection, a pseudo-terminal, or a COM name for one.
bool IsKissCarrier(std::string_view rest) {
  const std::string r = Trim(rest);
  return (!r.empty() && r.front() == '/') || UCase(r) == "PTY" || ComIndex(r) >= 0 ||
         (StartsWithNoCase(r, "tcp:") && IsTcpAddress(std::string_view(r).substr(4)));
}

// A ttyS node exists for every possible UART; only those with one behind them answer.
bool UartAnswers(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  serial_struct info{};
  const bool answers = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
  ::close(fd);
  return answers;
}

// The device a port name ends up on: a KISS TNC's is the one it sits on.
std::string WireOf(std::string_view name, const PortNames& names) {
  const std::string device = PortDeviceName(name, names);
  if (KindOfPortName(device) != PortKind::Kiss) return device;
  return PortDeviceName(Trim(std::string_view(device).substr(5)), names);
}

}  // namespace

PortKind KindOfPortName(std::string_view name) {
  const std::string t = Trim(name);
  if (t.empty() || UCase(t) == "NONE") return PortKind::None;
  if (ComIndex(t) >= 0) return PortKind::Com;
  if (t.front() == '/') return PortKind::Device;
  if (StartsWithNoCase(t, "tcp:")) return IsTcpAddress(std::string_view(t).substr(4)) ? PortKind::Tcp : PortKind::Unknown;
  if (UCase(t) == "PTY") return PortKind::Pty;
  if (IsSimPortName(t)) return PortKind::Sim;
  if (StartsWithNoCase(t, "kiss:")) return IsKissCarrier(std::string_view(t).substr(5)) ? PortKind::Kiss : PortKind::Unknown;
  if (StartsWithNoCase(t, "net:")) return IsTcpAddress(std::string_view(t).substr(4)) ? PortKind::Net : PortKind::Unknown;
  return PortKind::Unknown;
}

std::string PortDeviceName(std::string_view name, const PortNames& names) {
  std::string trimmed = Trim(name);
  int com = ComIndex(trimmed);
  return com >= 0 ? Trim(names.com[com]) : trimmed;
}

bool IsSimPortName(std::string_view device) {
  const std::string trimmed = Trim(device);
  return StartsWithNoCase(trimmed, "sim:") || UCase(trimmed) == "SIM";
}

std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view name, int baud, const PortNames& names,
                                             const TncLinkSettings& link) {
  const std::string device = PortDeviceName(name, names);
  const std::string_view d = device;
  switch (KindOfPortName(device)) {
    case PortKind::None:
      throw TrapError{err::BadFileNumber, "port " + std::string(name) + " is not configured"};
    case PortKind::Sim: return nullptr;
    case PortKind::Tcp: return OpenTcp(d.substr(4), device);
    case PortKind::Pty: return OpenPty(baud);
    case PortKind::Device: return OpenTty(device, baud);
    case PortKind::Kiss: {
      // The wire under the KISS TNC: any device above but the simulated TNC.
      const std::string inner = Trim(d.substr(5));
      if (IsSimPortName(PortDeviceName(inner, names))) throw TrapError{err::BadFileName, device + ": not a port name"};
      auto wire = OpenSerialDevice(inner, baud, names);
      if (!wire) throw TrapError{err::BadFileName, device + ": not a port name"};
      std::string wireName = wire->Name();
      return OpenKissTnc(std::move(wire), link, "kiss:" + wireName);
    }
    // The feed's wire is named as the feed, so that its failures name the port the operator typed.
    case PortKind::Net: return OpenNetFeed(OpenTcp(d.substr(4), device), link, device);
    case PortKind::Com:  // a COM device configured as another COM name
    case PortKind::Unknown: break;
  }
  throw TrapError{err::BadFileName, device + ": not a port name"};
}

bool SameDevice(std::string_view a, std::string_view b, const PortNames& names) {
  const std::string da = WireOf(a, names), db = WireOf(b, names);
  const PortKind ka = KindOfPortName(da), kb = KindOfPortName(db);
  // A pseudo-terminal is a new one at every opening, so two never clash.
  const auto ownDevice = [](PortKind k) { return k == PortKind::None || k == PortKind::Pty || k == PortKind::Sim; };
  if (ownDevice(ka) || ownDevice(kb)) return false;
  if (ka == PortKind::Device && kb == PortKind::Device) {
    // Device nodes are the same device when they carry the same device number.
    struct stat sa = {}, sb = {};
    if (da == db) return true;
    if (::stat(da.c_str(), &sa) != 0 || ::stat(db.c_str(), &sb) != 0) return false;
    if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode)) return sa.st_rdev == sb.st_rdev;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  return UCase(da) == UCase(db);
}

std::vector<std::string> SerialDevicesPresent() {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  std::vector<std::string> byId;
  for (const auto& e : fs::directory_iterator("/dev/serial/by-id", ec)) byId.push_back(e.path().string());
  std::sort(byId.begin(), byId.end());
  found.insert(found.end(), byId.begin(), byId.end());
  std::vector<std::string> nodes;
  for (const auto& e : fs::directory_iterator("/dev", ec)) {
    const std::string n = e.path().filename().string();
    if (n.starts_with("ttyUSB") || n.starts_with("ttyACM")) nodes.push_back(e.path().string());
    else if (n.starts_with("ttyS") && UartAnswers(e.path().string())) nodes.push_back(e.path().string());
  }
  // ttyUSB10 after ttyUSB9: by prefix, then by number.
  std::sort(nodes.begin(), nodes.end(), [](const std::string& a, const std::string& b) {
    const auto digits = [](const std::string& s) { return s.find_first_of("0123456789"); };
    const std::string pa = a.substr(0, digits(a)), pb = b.substr(0, digits(b));
    if (pa != pb) return pa < pb;
    return Val(a.substr(pa.size())) < Val(b.substr(pb.size()));
  });
  found.insert(found.end(), nodes.begin(), nodes.end());
  return found;
}

}  // namespace zorp
