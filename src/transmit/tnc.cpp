// The four operations every module talks to the TNC through: pauses that end command lines, commands,
// reading one line, and sending one packet.
#include "transmit/tnc.h"

#include <algorithm>
#include <cmath>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "link/tnc_kinds.h"
#include "transmit/detail/tnc_write.h"

namespace zorp {

namespace detail {

void WriteTnc(Zorp& z, std::string_view bytes) {
  if (!z.tnc.Port1 || bytes.empty()) return;
  try {
    z.tnc.Port1->Write(bytes);
  } catch (const TrapError&) {
    // Only a port that is not held can get here; what it failed to take is lost either way.
    ShowSlot(z, Slot::Top, "TNC port lost");
  }
}

void WaitInPlace(Zorp& z, double seconds) {
  Clock& clock = z.io.clock();
  double start = clock.Timer();
  for (;;) {
    const double now = clock.Timer();
    if (now < start) start = now;  // midnight: count from the new reading
    if (now - start >= seconds) return;
    if (z.io.Ending()) throw ProgramEnd{false};
    z.io.Idle();
  }
}

void TakeSharedPort(Zorp& z) {
  if (z.tnc.HspOnGps) HspSwitch(z, false);
}

CommandSequence::CommandSequence(Zorp& z) : z_(z) { ++z_.tnc.CommandDepth; }

namespace {

// What was heard meanwhile is decoded next, before anything that arrived after it.
void ReturnHeldLines(TncState& t) {
  t.TNCbuffer.insert(0, t.HeldLines);
  t.HeldLines.clear();
}

}  // namespace

CommandSequence::~CommandSequence() {
  if (--z_.tnc.CommandDepth == 0) ReturnHeldLines(z_.tnc);
}

void SetAsideTncBuffer(Zorp& z) {
  TncState& t = z.tnc;
  std::string_view rest = t.TNCbuffer;
  for (size_t cr = rest.find('\r'); cr != std::string_view::npos; cr = rest.find('\r')) {
    if (ReadsAsMonitoredLine(rest.substr(0, cr))) t.HeldLines += rest.substr(0, cr + 1);
    rest.remove_prefix(cr + 1);
  }
  std::string partial(CouldBeginMonitoredLine(rest) ? rest : std::string_view());
  t.TNCbuffer.swap(partial);
}

}  // namespace detail

namespace {

constexpr double kLineEndPause = 0.05;
constexpr int kReadPiece = 4096;
// Three times the longest frame a TNC prints: a line still without its end beyond this is handed on
// cut, so a port that never sends one cannot grow the buffer without bound.
constexpr size_t kLongestLine = 1024;
// The frames heard while a command's reply is awaited are held for the decoder up to this much; the
// rest waits on the port, whose flow control holds a flooding sender back, and the reply counts as
// not come. Without a bound a flood would be taken into memory for as long as the wait lasts, and
// every line taken afterwards would move all of it up.
constexpr size_t kHeldLinesCap = 64 * 1024;

bool CallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '*'; }

// A line as the reader sees it: without the control characters it starts with and a two-port TNC's
// "p1 " or "p2 ".
std::string_view WithoutLead(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 32) text.remove_prefix(1);
  if (text.starts_with("p1 ") || text.starts_with("p2 ")) text.remove_prefix(3);
  return text;
}

bool IsCall(std::string_view text) {
  return !text.empty() && text.size() <= 10 && std::all_of(text.begin(), text.end(), CallCharacter);
}

// A TNC that is answering a command is meanwhile still printing what it hears.
bool InCommandSequence(const Zorp& z) { return z.tnc.CommandDepth > 0; }

const std::vector<std::string> kEchoOnHf = {
    " You have ECHO in your HF path!  Every packet from ",
    " your station  will be  REPEATED by  ALL  stations ",
    " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! ",
};
const std::vector<std::string> kDigipeatOnHf = {
    " Do you really need to digipeat on HF?.  This cuts ",
    " this very  precious  channel  capacity  in  HALF! ",
};
const std::vector<std::string> kGateOnVhf = {
    " You have GATE in your VHF path!  This is bad!  HF ",
    " is 4 times slower and there are 200 TIMES more of ",
    " YOU. This will totally kill the HF net nationwide ",
};

// A control character in a converse line is a command to the TNC (Ctrl-C drops it to command mode,
// Ctrl-X cancels the line, a carriage return sends what came before): the text of a packet, which can
// hold what other stations sent, never carries one.
std::string WithoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c != 127) out += ch;
  }
  return out;
}

void ShowPathWarning(Zorp& z, const std::vector<std::string>& lines) {
  Framebuffer& fb = z.io.screen();
  for (size_t i = 0; i < lines.size(); ++i) fb.TextAt(7 + static_cast<int>(i), 17, lines[i], fb.Foreground(), 0);
  SendMorse(z, "?");
}

}  // namespace

bool ReadsAsMonitoredLine(std::string_view line) {
  const std::string_view text = WithoutLead(line);
  const size_t source = text.find('>');
  return source != std::string_view::npos && source >= 3 && IsCall(text.substr(0, source)) &&
         text.find(':', source + 2) != std::string_view::npos;
}

bool CouldBeginMonitoredLine(std::string_view text) {
  const std::string_view lead = WithoutLead(text);
  const size_t source = lead.find('>');
  return IsCall(lead.substr(0, source)) && (source == std::string_view::npos || source >= 3);
}

void KeepHeardLines(Zorp& z) {
  detail::SetAsideTncBuffer(z);
  detail::ReturnHeldLines(z.tnc);
}

double TncPauseLength(std::string_view tncBaud, double tncType, double seconds) {
  double length = seconds;
  if (length < 0.1) {
    // The speed is compared as text, as it is held.
    double factor = 2;
    if (tncBaud <= std::string_view("1200")) factor = 8;
    else if (tncBaud == "2400") factor = 4;
    length *= factor;
  }
  if (TncKindOf(tncType).slowCommands) length *= 2;
  return length;
}

void TncPause(Zorp& z, double seconds) {
  if (seconds == kLineEndPause) detail::WriteTnc(z, "\r");
  detail::WaitInPlace(z, TncPauseLength(z.set.TNCbaud, z.set.TNCtype, seconds));
}

void TncCommand(Zorp& z, std::string_view text) {
  detail::WriteTnc(z, text);
  TncPause(z, kLineEndPause);
}

std::string ReadTncLine(Zorp& z, double timeout) {
  TncState& t = z.tnc;
  Clock& clock = z.io.clock();
  // The wait is timed from the first moment nothing more has come: a line already in the buffer or
  // on the port is read without a look at the clock (the clock stands still until then on the
  // virtual platform, and reading it twice a line cost a flood in the window 2 % of its time).
  double start = -1;
  std::string reply;
  for (;;) {
    if (start >= 0 && std::abs(clock.Timer() - start) >= timeout) {
      // A frame still arriving is no reply: it stays to be completed.
      if (!InCommandSequence(z) || !CouldBeginMonitoredLine(t.TNCbuffer)) {
        t.TNCbuffer.swap(reply);
        t.TNCbuffer.clear();
      }
      break;
    }
    const size_t cr = t.TNCbuffer.find('\r');
    if (cr == std::string::npos ? t.TNCbuffer.size() >= kLongestLine : cr > kLongestLine) {
      reply.assign(t.TNCbuffer, 0, kLongestLine);
      t.TNCbuffer.erase(0, kLongestLine);
      break;
    }
    if (cr != std::string::npos) {
      if (InCommandSequence(z) && ReadsAsMonitoredLine(std::string_view(t.TNCbuffer).substr(0, cr))) {
        t.HeldLines.append(t.TNCbuffer, 0, cr + 1);
        t.TNCbuffer.erase(0, cr + 1);
        continue;
      }
      reply.assign(t.TNCbuffer, 0, cr);
      t.TNCbuffer.erase(0, cr + 1);
      break;
    }
    const bool room = !InCommandSequence(z) || t.HeldLines.size() < kHeldLinesCap;
    const int waiting = room && t.Port1 ? t.Port1->Waiting() : 0;
    if (waiting > 0) {
      // A few lines at a time: each line taken moves the rest of the buffer up, so a buffer holding a
      // whole burst (a fast TCP feed) would cost a burst-sized move per line.
      t.TNCbuffer += t.Port1->Read(std::min(waiting, kReadPiece));
    } else {
      if (z.io.Ending()) throw ProgramEnd{false};
      if (start < 0) {
        start = clock.Timer();
        if (timeout <= 0) continue;  // no wait at all: what is held is the reply
      }
      z.io.Idle();
    }
  }
  size_t lead = 0;
  while (lead < reply.size() && static_cast<unsigned char>(reply[lead]) < 32 && reply[lead] != '\x02') ++lead;
  reply.erase(0, lead);
  t.TNCreply = reply;  // into the room the last line left, so rarely an allocation
  return reply;
}

std::vector<std::string> PathWarning(std::string_view path, bool hfBand, bool dualPort) {
  const int gate = Instr(path, "GATE,");
  if (hfBand) {
    if (Instr(path, "ECHO") > 0) return kEchoOnHf;
    if (gate > 9) return kDigipeatOnHf;
    return {};
  }
  if (gate > (dualPort ? 22 : 9)) return kGateOnVhf;
  return {};
}

std::string OwnCall(const Zorp& z) {
  const std::string call = RTrim(Left(z.stn.Line(0), 9));
  return call.empty() ? z.tnc.MYCALL : call;
}

void SendPacket(Zorp& z, int kind, std::string_view text) {
  detail::TakeSharedPort(z);
  if (!z.ui.ScreenOff) {
    ShowSlot(z, Slot::Top, "Sending to TNC ");
    Cue(z, 13);
  }
  const bool hf = z.set.HFband != 0;
  if (kind == 2) {
    const std::vector<std::string> warning = PathWarning(z.set.UNPROTOpath, hf, z.set.DualPort != 0);
    if (!warning.empty()) ShowPathWarning(z, warning);
  }
  const std::string packet = RTrim(WithoutControls(text));
  if (z.set.NetMode == -1) detail::WriteTnc(z, OwnCall(z) + ">AIR:");
  detail::WriteTnc(z, packet);
  TncPause(z, kLineEndPause);
  if (kind > 1 && z.set.TwoPortXmt != 0) {
    const std::string other = z.set.DualPort != 2 ? "~a" : "|0";
    detail::WriteTnc(z, hf ? "|A" : other);
    detail::WriteTnc(z, packet);
    TncPause(z, kLineEndPause);
    detail::WriteTnc(z, hf ? other : "|A");
  }
  z.tnc.LastTxTime = z.io.clock().Timer();
}

}  // namespace zorp
