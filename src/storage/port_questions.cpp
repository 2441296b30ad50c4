// Asking for a port by any name the platform opens, with the devices present and the conflicts.
#include "storage/port_questions.h"

#include <algorithm>

#include "base/prompts.h"
#include "base/settings.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

namespace {

constexpr int kTries = 3;
// The forms the port questions offer, as the table of link forms lists them.
const std::string& Choices() {
  // The text is put together on the first call only, and the reference returned stays valid for
  // the whole run.
  static const std::string choices = " Ports: " + PortChoicesText();
  return choices;
}

// The number is the fourth character of the trimmed name, so " com3:" gives 3. Any name that is
// not a COM name gives 0, which the callers test for with > 0.
int ComNumber(std::string_view name) {
  if (KindOfPortName(name) != PortKind::Com) return 0;
  return static_cast<int>(Val(Mid(UCase(Trim(name)), 4, 1)));
}

// The choices and the serial devices present, on the two rows above the prompt.
void ShowChoices(Zorp& z, std::string_view note) {
  Framebuffer& fb = z.io.screen();
  std::string devices;
  for (const std::string& d : z.io.SerialDevices()) devices += (devices.empty() ? "" : ", ") + d;
  const std::string found = devices.empty() ? " No serial device found now." : " Serial devices now: " + devices;
  // A note takes the place of the choices on the upper row. Padding to 80 columns wipes what a
  // longer text left there in the round before.
  fb.TextAt(z.ui.ScreenRows - 4, 1, PadTo(note.empty() ? Choices() : note, 80), fb.Foreground());
  fb.TextAt(z.ui.ScreenRows - 3, 1, PadTo(Left(found, 80), 80), fb.Foreground());
}

}  // namespace

// An empty result means the answer is refused, and AskPortName then asks again. The spellings "2",
// "com2" and "COM2:" all become "COM2:", so callers can compare a new port with the old one as
// plain text.
std::string PortAnswer(std::string_view typed, std::string_view offered) {
  const std::string t = Trim(typed);
  if (t.empty()) return std::string(offered);
  const std::string up = UCase(t);
  if (up == "N" || up == "NONE") return "NONE";
  if (t.size() == 1 && t[0] >= '1' && t[0] <= '4') return "COM" + t + ":";
  if (t.find_first_of(",\"") != std::string::npos) return {};
  const PortKind kind = KindOfPortName(t);
  if (kind == PortKind::Com) return "COM" + Mid(up, 4, 1) + ":";
  // Every other name of a form the platform opens is kept as typed.
  if (kind != PortKind::None && kind != PortKind::Unknown) return t;
  return {};
}

std::string AskPortName(Zorp& z, std::string_view question, std::string_view offered) {
  std::string note;
  for (int i = 0; i < kTries; ++i) {
    ShowChoices(z, note);
    std::string answer;
    double unused = 0;
    AskLine(z, answer, unused, question);
    // The answer only tells whether anything was entered. The name itself is taken from RawLine,
    // because device names must keep the letter case they were typed in.
    const std::string name = PortAnswer(answer.empty() ? std::string() : z.ui.RawLine, offered);
    if (!name.empty()) {
      z.io.screen().ClearRows(z.ui.ScreenRows - 4, z.ui.ScreenRows - 3);
      return name;
    }
    note = " " + Left(Trim(z.ui.RawLine), 40) + " is not a port name. " + PortChoicesText();
  }
  z.io.screen().ClearRows(z.ui.ScreenRows - 4, z.ui.ScreenRows - 3);
  return std::string(offered);
}

PortNames PortNamesOf(const Settings& s) { return PortNames{{s.Com1Device, s.Com2Device, s.Com3Device, s.Com4Device}}; }

// COM1 with COM3 gives low 1 and high 3, a conflict; COM2 with COM3 gives an empty text. As soon
// as one side is not a COM name the numbers say nothing, and the devices are compared instead,
// with names telling what a COM name stands for.
std::string PortConflict(std::string_view tnc, std::string_view device, const PortNames& names) {
  const int a = ComNumber(tnc), b = ComNumber(device);
  if (a > 0 && b > 0) {
    const int low = std::min(a, b), high = std::max(a, b);
    if (a == b || (low == 1 && high == 3) || (low == 2 && high == 4))
      return "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!";
    return {};
  }
  if (SameDevice(tnc, device, names))
    return "*** COMM PORT CONFLICT: " + PortDeviceName(device, names) + " is the TNC port. GPS/WX/DF IGNORED!";
  return {};
}

// COM1 with COM3 gives true, COM1 with COM2 gives false, and a port without a COM name gives false
// whatever the other is.
bool ComInterruptWarning(std::string_view tnc, std::string_view device) {
  const int a = ComNumber(tnc), b = ComNumber(device);
  return a > 0 && b > 0 && (a > 2 || b > 2);
}

}  // namespace zorp
