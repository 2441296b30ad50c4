// Port names: the form of each, the device a COM name stands for, and OpenSerialDevice for every form.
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

namespace zorp {

namespace {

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
  for (const LinkForm& f : LinkForms()) {
    const NameFit fit = f.fits(t);
    if (fit != NameFit::No) return fit == NameFit::Yes ? f.kind : PortKind::Unknown;
  }
  return PortKind::Unknown;
}

std::string PortDeviceName(std::string_view name, const PortNames& names) {
  std::string trimmed = Trim(name);
  int com = ComIndex(trimmed);
  return com >= 0 ? Trim(names.com[com]) : trimmed;
}

bool IsSimPortName(std::string_view device) { return LinkFormByPrefix(device) == &LinkFormOf(PortKind::Sim); }

std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view name, int baud, const PortNames& names,
                                             const TncLinkSettings& link) {
  const std::string device = PortDeviceName(name, names);
  const PortKind kind = KindOfPortName(device);
  const OpenRequest request{name, device, baud, names, link};
  if (kind == PortKind::Unknown) throw TrapError{err::BadFileName, device + ": not a port name"};
  return LinkFormOf(kind).open(request);
}

bool SameDevice(std::string_view a, std::string_view b, const PortNames& names) {
  const std::string da = WireOf(a, names), db = WireOf(b, names);
  const PortKind ka = KindOfPortName(da), kb = KindOfPortName(db);
  // A pseudo-terminal is a new one at every opening, so two never clash. A name of no form has no row
  // to say so: two of them are compared as they are written.
  const auto ownDevice = [](PortKind k) { return k != PortKind::Unknown && LinkFormOf(k).ownDevice; };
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
