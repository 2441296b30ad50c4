// The table of link forms: every way the TNC port or the device port can be named, one row each.
// A row says how a name of the form is recognised, how it opens, whether it is a plain wire, how the
// headless player treats it, and every text that offers or explains it: the port question's list, the
// COM question, the --help lines (which the man page and the README are checked against) and the item
// of the SETUP COMM menu that asks its own settings. A new form is a new row here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "link/tnc_emulation.h"

namespace zorp {

enum class PortKind { None, Com, Device, Tcp, Pty, Sim, Kiss, Net, Unknown };

struct PortNames {
  std::string com[4];  // what "COM1:".."COM4:" open
};

// What a form's opener is given: the name with a COM name resolved, trimmed.
struct OpenRequest {
  std::string_view name;  // as the caller named the port (for the errors)
  std::string_view device;
  int baud;
  const PortNames& names;
  const TncLinkSettings& link;
};

enum class NameFit { No, Yes, Malformed };

// How the headless player opens a form: through its scripted port; in process (the simulated TNC,
// which every platform builds itself); for real (a form whose whole point is what it does to the
// bytes); or, for a tcp: wire, for real only when the scenario asks for it.
enum class HeadlessOpen { Scripted, InProcess, Real, RealWhenAsked };

struct HelpLine {
  std::string_view example;  // a name of the form, as --help and the man page's tags write it
  std::string_view meaning;
};

struct LinkForm {
  PortKind kind;
  std::string_view prefix;  // what begins its names, compared in any letter case ("" for none)
  NameFit (*fits)(std::string_view trimmed);
  std::unique_ptr<SerialPort> (*open)(const OpenRequest& request);
  bool wire;       // a plain byte stream: a COM name may stand for it and a KISS TNC sit on it
  bool ownDevice;  // every opening is a device of its own, so it never clashes with another port
  HeadlessOpen headless;
  std::string_view choice;      // in the port question's list of choices ("" when not offered there)
  std::string_view wireChoice;  // in the COM question's list, for a wire
  std::vector<HelpLine> help;   // --help and the man page, in this order
  std::string_view setupItem;   // the SETUP COMM menu item asking its own settings, "" for none
};

// Every form, in the order the lists show them. Exactly one row claims any name.
const std::vector<LinkForm>& LinkForms();
const LinkForm& LinkFormOf(PortKind kind);  // the None row for Unknown
// The form a name begins as, valid or not (nullptr when no prefix form claims it).
const LinkForm* LinkFormByPrefix(std::string_view name);

// 0..3 for "COM1".."COM4" (any letter case) with an optional colon, -1 for anything else.
int ComIndex(std::string_view trimmed);

// The texts built from the table.
std::string PortChoicesText();  // "1-4 (COM1-4), None, a device (/dev/ttyUSB0), ..."
std::string WireChoicesText();  // "a device, tcp:host:port or pty"
std::string PortFormsHelp();    // the --help lines of every form

// "a, b or c"
std::string ListWithOr(const std::vector<std::string_view>& items);

}  // namespace zorp
