// Queries sent by the operator, and the answers to other stations' queries within their area.
#include "transmit/queries.h"

#include <algorithm>
#include <cmath>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "messaging/compose.h"
#include "transmit/own_reports.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// Builds the operator's query text and turns other stations' queries into answers. QueryMenu
// leaves its text in the schedule state with a pending flag, and the transmit pass sends it.
// AnswerQuery goes by the letter after "?ZORP": directs, heard and trace answers are sent on the
// spot, while position, status, objects and messages only get a new due time. RadiusQuery writes
// the columns that InQueryArea reads, so the two must change together.
constexpr int DirectsWidth = 62;

// The band factor: HF answers are slower and spread wider.
double BandFactor(const Zorp& z) { return z.set.HFband != 0 ? 2 : 1; }

void CountQuery(Zorp& z) {
  // The count is one character, its code less 32, in a history line past the station rows. It
  // stops at 95 (code 127) instead of wrapping round.
  std::string& hist = z.stn.Hist(z.stn.Capacity() + 2);
  const int held = std::max(0, static_cast<unsigned char>(At(hist, 1)) - 32);
  SetMid(hist, 1, std::string(1, static_cast<char>(32 + std::min(held + 1, 95))));
}

// The row of call9 without disturbing CurStn, which the receiver is using; -1 when not held.
int RowOf(const Zorp& z, std::string_view call9) {
  const std::string want = PadTo(call9, 9);
  for (int i = 0; i <= z.stn.StnCount; ++i)
    if (Left(z.stn.Line(i), 9) == want) return i;
  return -1;
}

std::string RadiusQuery(const Zorp& z, double radius) {
  const std::string& own = z.stn.Line(0);
  // Counted from the header colon c, the latitude starts at c + 7, the longitude at c + 14 and the
  // radius at c + 22. The longitude is sent negated, and InQueryArea negates it back.
  return "?ZORP?" + PadTo(NumText(RowLatitude(own)), 6) + "," + PadTo(NumText(-RowLongitude(own)) + "  ", 7) + "," +
         NumText(radius);
}

std::string DirectedQuery(Zorp& z, const std::string& call) {
  std::string kind = MenuChoice(z, "Query for: All, Directs, Heard-other, Msgs, Objects, Posit, Status, Trace");
  if (kind == "H") {
    std::string name;
    double number = 0;
    AskLine(z, name, number, "Enter station or object to query " + call + " for");
    kind = "H " + UCase(name);
  } else if (kind.empty() || kind == "A") {
    kind = "?";
  }
  return ":" + PadTo(call, 9) + ":?ZORP" + kind;
}

void AnswerHeard(Zorp& z, std::string_view call9, const std::string& name) {
  // An empty name would match every row below and send two packets for each.
  if (name.empty()) return;
  const StationTable& t = z.stn;
  for (int i = 0; i <= t.StnCount; ++i) {
    const std::string& row = t.Line(i);
    if (Left(row, static_cast<int>(name.size())) != name) continue;
    SendPacket(z, 3, Left(row, 9) + "*" + Mid(row, 19));
    SendPacket(z, 3, PadTo(call9, 9) + ":Hrd " + name + " " + RTrim(t.Hist(i)));
  }
}

void AnswerTrace(Zorp& z, std::string_view call9) {
  const int row = RowOf(z, call9);
  const std::string path = row >= 0 ? RTrim(z.stn.Path(row)) : std::string();
  SendPacket(z, 3, ":" + PadTo(call9, 9) + ":PATH= " + path);
}

// A general query that carries a position asks only the stations within its radius.
bool InQueryArea(Zorp& z, std::string_view line, int c, int& spread) {
  if (UCase(Mid(line, c + 1, 6)) != "?ZORP?" || static_cast<int>(line.size()) <= c + 19) return true;
  const double lat = Val(Mid(line, c + 7, 6)), lon = -Val(Mid(line, c + 14, 7));
  const double radius = Val(Mid(line, c + 22, 4));
  // Under 8 miles (64 on HF) the random delay is dropped; spread is the caller's variable.
  if (radius < std::pow(8.0, BandFactor(z))) spread = 0;
  const std::string& own = z.stn.Line(0);
  const double cosLat = std::max(0.01, std::abs(z.view.CosLat));
  // The area is a box, at 70 miles to a degree: radius 64 allows 0.91 degrees of latitude and,
  // with a cosine of 0.5, 1.83 of longitude.
  return std::abs(RowLatitude(own) - lat) < radius / 70 && std::abs(RowLongitude(own) - lon) < radius / (70 * cosLat);
}

}  // namespace

bool QueryIsRadius(std::string_view answer) {
  // The value must keep pace with the length: "64" passes with 64 against 10, while "3Y0X" fails
  // with 3 against 30.
  return answer.empty() || Val(answer) >= 10.0 * static_cast<double>(answer.size()) - 10;
}

std::string DirectsList(const Zorp& z) {
  std::string list;
  for (int i = 0; i <= z.stn.StnCount; ++i) {
    const std::string& path = z.stn.Path(i);
    if (At(path, 1) != '*') continue;
    const int gt = Instr(path, ">");
    // "*ABCDE>" has its ">" at 7 and gives five characters from column 2. Without a ">" in columns
    // 4 to 10, eight are taken.
    list += Mid(path, 2, gt <= 3 || gt > 10 ? 8 : gt - 2) + " ";
  }
  return Left(list, DirectsWidth);
}

void QueryMenu(Zorp& z) {
  CountQuery(z);
  SchedState& s = z.sched;
  const double fallback = z.set.HFband != 0 ? 4096 : 64;
  std::string answer;
  double radius = fallback;
  AskLine(z, answer, radius, "Enter Query radius in miles (" + NumText(fallback) + ") or Callsign");
  if (QueryIsRadius(answer)) {
    if (Instr(z.tnc.PathInTNC, "GATE") == 0) s.QueryText = RadiusQuery(z, radius);
  } else {
    s.QueryText = DirectedQuery(z, Trim(answer));
  }
  s.QueryPending = true;
}

void AnswerQuery(Zorp& z, std::string_view line, int c, std::string_view call9, int spread) {
  CountQuery(z);
  const std::string text = UCase(line);
  const int at = Instr(std::max(1, c), text, "?ZORP");
  if (at == 0) return;
  const char kind = At(text, at + 5);
  bool pos = false, msgs = false, objs = false, status = false;
  switch (kind) {
    case 'P':
      pos = true;
      spread = 0;
      break;
    case 'M':
      msgs = true;
      spread = 0;
      break;
    case 'O':
      objs = true;
      spread = 0;
      break;
    case 'S':
      status = true;
      spread = 0;
      break;
    case 'D': SendPacket(z, 3, PadTo(call9, 9) + ":Dir= " + DirectsList(z)); break;
    case 'H': {
      // A message number may follow the name.
      const std::string rest = Mid(line, at + 6);
      const int brace = Instr(rest, "{");
      AnswerHeard(z, call9, Trim(brace > 0 ? Left(rest, brace - 1) : rest));
      break;
    }
    case 'T': AnswerTrace(z, call9); break;
    default: pos = msgs = objs = status = true; break;
  }
  if (!InQueryArea(z, line, c, spread)) return;
  const double f = BandFactor(z);
  const double now = z.io.clock().Timer();
  // On VHF this is 5 s, plus 0 to 59 random whole seconds when spread is 1; on HF it is 10 s plus
  // 0 to 119.
  double d = 5 * f + std::floor(z.io.clock().Rnd() * 60 * f) * spread;
  SchedState& s = z.sched;
  if (pos) s.PosDue = now + d;
  if (status) s.StatusDue = now + d + 4;
  d += 4;
  StationTable& t = z.stn;
  if (objs) {
    for (int i = 1; i <= t.StnCount; ++i) {
      const char type = At(t.Line(i), 11);
      double& when = t.XmtTime(i);
      // An object already due by then keeps its earlier time. With d at 9, two moved objects go at
      // 9 and 11 s and the messages get 13.
      if ((type != '+' && type != '_') || when <= now + d) continue;
      when = now + d;
      d += 2;
    }
  }
  if (msgs) HurryMessages(z, now + d);
}

}  // namespace zorp
