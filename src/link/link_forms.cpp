// The rows of the table of link forms: each form's name test, opener and texts.
#include "link/link_forms.h"

#include "base/error_trap.h"
#include "base/text.h"
#include "link/kiss_tnc.h"
#include "link/net_feed.h"
#include "link/serial_ports.h"
#include "link/serial_pty.h"
#include "link/serial_tcp.h"
#include "link/serial_tty.h"

namespace zorp {

namespace {

// The length test comes first so that a name shorter than the prefix is refused. An empty prefix
// matches every name, so a caller looping over the rows has to skip those without one.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && UCase(s.substr(0, prefix.size())) == UCase(prefix);
}

NameFit FitIf(bool fits) { return fits ? NameFit::Yes : NameFit::No; }
// For a name whose prefix has already matched. Malformed still claims the name: KindOfPortName
// stops at this row and answers Unknown, where No would let the later rows try it.
NameFit ValidIf(bool valid) { return valid ? NameFit::Yes : NameFit::Malformed; }

NameFit FitsNone(std::string_view t) { return FitIf(t.empty() || UCase(t) == "NONE"); }
NameFit FitsCom(std::string_view t) { return FitIf(ComIndex(t) >= 0); }
NameFit FitsDevice(std::string_view t) { return FitIf(!t.empty() && t.front() == '/'); }
NameFit FitsTcp(std::string_view t) {
  if (!StartsWithNoCase(t, "tcp:")) return NameFit::No;
  return ValidIf(IsTcpAddress(t.substr(4)));
}
NameFit FitsPty(std::string_view t) { return FitIf(UCase(t) == "PTY"); }
NameFit FitsSim(std::string_view t) { return FitIf(StartsWithNoCase(t, "sim:") || UCase(t) == "SIM"); }

// What a KISS TNC can sit on: a wire, or a COM name for one.
NameFit FitsKiss(std::string_view t) {
  if (!StartsWithNoCase(t, "kiss:")) return NameFit::No;
  const std::string carrier = Trim(t.substr(5));
  // Kiss is itself neither a wire nor Com, so this loop never comes back to FitsKiss:
  // "kiss:kiss:/dev/ttyUSB0" matches no row here and ends as Malformed. "kiss:COM1" passes on the
  // COM name alone, whatever device is configured for it.
  for (const LinkForm& f : LinkForms())
    if ((f.wire || f.kind == PortKind::Com) && f.fits(carrier) == NameFit::Yes) return NameFit::Yes;
  return NameFit::Malformed;
}
NameFit FitsNet(std::string_view t) {
  if (!StartsWithNoCase(t, "net:")) return NameFit::No;
  return ValidIf(IsTcpAddress(t.substr(4)));
}

// The error quotes the name as the caller gave it, because the resolved device is empty or "NONE"
// here: with no device set for COM2, the message still says COM2.
std::unique_ptr<SerialPort> OpenNone(const OpenRequest& r) {
  throw TrapError{err::BadFileNumber, "port " + std::string(r.name) + " is not configured"};
}
// A COM name left after the one step of resolving it: a COM device configured as another COM name.
std::unique_ptr<SerialPort> OpenNoPort(const OpenRequest& r) {
  throw TrapError{err::BadFileName, std::string(r.device) + ": not a port name"};
}
std::unique_ptr<SerialPort> OpenDevice(const OpenRequest& r) { return OpenTty(std::string(r.device), r.baud); }
std::unique_ptr<SerialPort> OpenTcpWire(const OpenRequest& r) {
  return OpenTcp(r.device.substr(4), std::string(r.device));
}
std::unique_ptr<SerialPort> OpenNewPty(const OpenRequest& r) { return OpenPty(r.baud); }
// The caller owns the simulated TNC and builds it itself.
std::unique_ptr<SerialPort> OpenSim(const OpenRequest&) { return nullptr; }

std::unique_ptr<SerialPort> OpenKiss(const OpenRequest& r) {
  // The wire under the KISS TNC: any device above but the simulated TNC.
  const std::string device(r.device);
  // The carrier may be a COM name, so it is resolved again, both in the test below and in
  // OpenSerialDevice.
  const std::string inner = Trim(r.device.substr(5));
  // FitsKiss cannot see the configured devices, so "kiss:COM1" with COM1 set to "sim:" gets this
  // far and is refused here.
  if (FitsSim(PortDeviceName(inner, r.names)) == NameFit::Yes)
    throw TrapError{err::BadFileName, device + ": not a port name"};
  auto wire = OpenSerialDevice(inner, r.baud, r.names);
  if (!wire) throw TrapError{err::BadFileName, device + ": not a port name"};
  // Taken before the call below, since the wire is moved away there and the order in which
  // arguments are evaluated is not fixed.
  std::string wireName = wire->Name();
  return OpenKissTnc(std::move(wire), r.link, "kiss:" + wireName);
}

// The feed's wire is named as the feed, so that its failures name the port the operator typed.
std::unique_ptr<SerialPort> OpenNet(const OpenRequest& r) {
  return OpenNetFeed(OpenTcp(r.device.substr(4), std::string(r.device)), r.link, std::string(r.device));
}

std::vector<LinkForm> BuildForms() {
  using H = HeadlessOpen;
  // Values follow the field order of LinkForm; the two bools are wire, then ownDevice.
  // KindOfPortName takes the first row that does not answer No, and the lists and help print in
  // this order. A wire row needs a wireChoice, because WireChoicesText adds it without a test for
  // empty.
  return {
      {PortKind::Com,
       "",
       FitsCom,
       OpenNoPort,
       false,
       false,
       H::Scripted,
       "1-4 (COM1-4)",
       "",
       {{"COM1: .. COM4:", "the devices of the settings Com1Device .. Com4Device"}},
       ""},
      {PortKind::None, "", FitsNone, OpenNone, false, true, H::Scripted, "None", "", {}, ""},
      {PortKind::Device,
       "/",
       FitsDevice,
       OpenDevice,
       true,
       false,
       H::Scripted,
       "a device (/dev/ttyUSB0)",
       "a device",
       {{"/dev/ttyUSB0", "a serial device by its path"}},
       ""},
      {PortKind::Tcp,
       "tcp:",
       FitsTcp,
       OpenTcpWire,
       true,
       false,
       H::RealWhenAsked,
       "tcp:host:port",
       "tcp:host:port",
       {{"tcp:host:port", "a text-mode TNC behind a network adapter"}},
       ""},
      {PortKind::Pty,
       "",
       FitsPty,
       OpenNewPty,
       true,
       true,
       H::Scripted,
       "pty",
       "pty",
       {{"pty", "a new pseudo-terminal, whose name is shown"}},
       ""},
      {PortKind::Sim,
       "sim:",
       FitsSim,
       OpenSim,
       false,
       true,
       H::InProcess,
       "sim:",
       "",
       {{"sim:", "the built-in simulated TNC (sim:FILE: other traffic)"}},
       ""},
      {PortKind::Kiss,
       "kiss:",
       FitsKiss,
       OpenKiss,
       false,
       false,
       H::Real,
       "",
       "",
       {{"kiss:/dev/ttyUSB0", "a KISS TNC on a serial device"},
        {"kiss:tcp:host:port", "a KISS TNC over TCP"},
        {"kiss:pty", "a KISS TNC on a new pseudo-terminal"}},
       "Kiss settings"},
      {PortKind::Net,
       "net:",
       FitsNet,
       OpenNet,
       false,
       false,
       H::Real,
       "",
       "",
       {{"net:host:port", "a network feed of monitored lines"}},
       "Net feed"},
  };
}

}  // namespace

const std::vector<LinkForm>& LinkForms() {
  // Built on the first call and never changed, so pointers and references to rows stay valid and
  // IsSimPortName can compare row addresses.
  static const std::vector<LinkForm> forms = BuildForms();
  return forms;
}

const LinkForm& LinkFormOf(PortKind kind) {
  for (const LinkForm& f : LinkForms())
    if (f.kind == kind) return f;
  // Unknown has no row and falls back to None. The None row must stay in the table, or this call
  // would recurse without end.
  return LinkFormOf(PortKind::None);
}

// Only the beginning is tested, so "tcp:" with no address still gives the Tcp row, while "COM1"
// and "pty", whose rows have no prefix, give nullptr.
const LinkForm* LinkFormByPrefix(std::string_view name) {
  const std::string t = Trim(name);
  for (const LinkForm& f : LinkForms())
    if (!f.prefix.empty() && StartsWithNoCase(t, f.prefix)) return &f;
  // "SIM" alone is the simulated TNC too.
  return FitsSim(t) == NameFit::Yes ? &LinkFormOf(PortKind::Sim) : nullptr;
}

int ComIndex(std::string_view trimmed) {
  std::string u = UCase(trimmed);
  if (!u.empty() && u.back() == ':') u.pop_back();
  // The length is tested before u[3] is read. "com3:" loses its colon and gives 2; "COM10" and
  // "COM1::" are still five characters long here and give -1.
  if (u.size() != 4 || u.compare(0, 3, "COM") != 0 || u[3] < '1' || u[3] > '4') return -1;
  return u[3] - '1';
}

std::string ListWithOr(const std::vector<std::string_view>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    // The separator goes before each item but the first: three items give "a, b or c", two give "a
    // or b", one stands alone, and an empty list gives "".
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

std::string PortChoicesText() {
  std::string out;
  for (const LinkForm& f : LinkForms())
    if (!f.choice.empty()) out += (out.empty() ? "" : ", ") + std::string(f.choice);
  return out;
}

std::string WireChoicesText() {
  std::vector<std::string_view> wires;
  for (const LinkForm& f : LinkForms())
    if (f.wire) wires.push_back(f.wireChoice);
  return ListWithOr(wires);
}

std::string PortFormsHelp() {
  std::string out;
  for (const LinkForm& f : LinkForms())
    for (const HelpLine& h : f.help) out += "  " + PadTo(h.example, 20) + std::string(h.meaning) + "\n";
  return out;
}

}  // namespace zorp
