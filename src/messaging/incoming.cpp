// Incoming messages in every form: who they are for, the acks they carry, the lists they go to.
#include "messaging/incoming.h"

#include <string>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "messaging/bulletins.h"
#include "messaging/compose.h"
#include "messaging/message_pages.h"
#include "messaging/radiogram.h"
#include "transmit/queries.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// The weather-service addressees (characters 5-9 of the addressee field), each after its mark.
constexpr std::string_view kWeatherWords = "!WARN ?WATCH+ADVIS*DRILL-CANCL=TEST ";
constexpr int kRoutingWarnAfter = 3;

enum class Whom { Exact, BaseCall, Other };

struct Message {
  std::string addressee;  // upper case, ended at the first blank after its second character
  std::string field;      // the 9-character addressee field as received
  std::string fromColon;  // the text from the second colon on (":" + text)
  std::string text;       // the text after the second colon
};

Message ParseMessage(std::string_view line, int c) {
  Message m;
  m.field = Mid(line, c + 1, 9);
  const int blank = Instr(3, m.field, " ");
  m.addressee = UCase(blank > 0 ? Left(m.field, blank - 1) : m.field);
  m.fromColon = Mid(line, c + 10);
  m.text = Mid(line, c + 11);
  return m;
}

// Messages to the own call's SSID-less base (N0CALL for N0CALL-9) are kept here too, so that an
// operator whose friends address the plain call still sees them; they are not this station's to
// acknowledge, answer or retire, since the plain call may well be on the air elsewhere.
Whom Addressed(const Zorp& z, const std::string& addressee) {
  const std::string own = UCase(RTrim(z.tnc.MYCALL));
  if (addressee == own) return Whom::Exact;
  const int dash = Instr(own, "-");
  if (dash > 1 && Instr(addressee, "-") == 0 && addressee == Left(own, dash - 1)) return Whom::BaseCall;
  return Whom::Other;
}

// Group names are matched whole (the comma-separated items of MSGgroups), so that a short addressee
// cannot match inside a longer group name.
bool IsGroup(const Zorp& z, const std::string& addressee) {
  std::string rest = UCase(z.set.MsgGroups);
  while (!rest.empty()) {
    const int comma = Instr(rest, ",");
    const std::string item = Trim(comma > 0 ? Left(rest, comma - 1) : rest);
    rest = comma > 0 ? Mid(rest, comma + 1) : std::string();
    if (!item.empty() && item == addressee) return true;
  }
  return false;
}

// The message number: the text after a "{" within the last 6 characters of the packet.
std::string MessageNumber(std::string_view line) {
  const std::string trimmed = RTrim(line);
  const int n = static_cast<int>(trimmed.size());
  const int brace = Instr(n > 6 ? n - 5 : 1, trimmed, "{");
  return brace > 0 ? Mid(trimmed, brace + 1) : std::string();
}

// The text without its "{" message number.
std::string WithoutNumber(std::string_view text) {
  const std::string trimmed = RTrim(text);
  const int n = static_cast<int>(trimmed.size());
  const int brace = Instr(n > 6 ? n - 5 : 1, trimmed, "{");
  return brace > 0 ? Left(trimmed, brace - 1) : trimmed;
}

void DropOldestIncoming(Zorp& z) {
  MsgState& m = z.msg;
  if (m.MsgInCount == 0) return;
  for (int i = 1; i < m.MsgInCount; ++i) {
    m.MsgIn[static_cast<size_t>(i)] = m.MsgIn[static_cast<size_t>(i + 1)];
    m.MsgDupes[static_cast<size_t>(i)] = m.MsgDupes[static_cast<size_t>(i + 1)];
  }
  m.MsgIn[static_cast<size_t>(m.MsgInCount)].clear();
  m.MsgDupes[static_cast<size_t>(m.MsgInCount)] = 0;
  --m.MsgInCount;
}

bool PageHasRoom(const Zorp& z) { return z.msg.MsgInCount + 1 <= MsgPageRows - (1 + z.msg.MsgOutCount); }

void AppendIncoming(Zorp& z, const std::string& stored) {
  MsgState& m = z.msg;
  ++m.MsgInCount;
  m.MsgIn[static_cast<size_t>(m.MsgInCount)] = stored;
  m.MsgDupes[static_cast<size_t>(m.MsgInCount)] = 0;
}

struct Stored {
  std::string ackText;  // ":ack" or ":rej" + number for a new line; empty for a repeat
  bool isNew = false;
};

// Files an incoming line for this station (group empty) or for a group. ackAllowed says whether a
// repeat may be acknowledged again through the delayed send.
Stored StoreIncoming(Zorp& z, std::string_view line, int c, std::string_view call9, const std::string& group,
                     bool ackAllowed) {
  MsgState& m = z.msg;
  const Message msg = ParseMessage(line, c);
  const std::string stored = group.empty() ? Left(std::string(call9) + msg.fromColon, 9 + 68)
                                           : group + ":" + std::string(call9) + Left(msg.fromColon, 64);
  int match = 0;
  for (int i = 1; i <= m.MsgInCount; ++i)
    if (m.MsgIn[static_cast<size_t>(i)] == stored) match = i;

  const std::string number = MessageNumber(line);
  Stored result;
  result.ackText = ":ack" + number;
  z.sched.AckText = ":" + std::string(call9) + result.ackText;

  if (match > 0) {
    const int count = ++m.MsgDupes[static_cast<size_t>(match)];
    m.MsgLabel = "DUPE[" + NumTrim(count) + "] " + Left(line, 70);
    ShowBottomLine(z, 2, m.MsgLabel);
    if (ackAllowed) z.sched.AckCountdown = 1;
    if (count > kRoutingWarnAfter && !z.rx.MeteorScatter) {
      ShowMessage(z, " Your ACKS to " + RTrim(call9) + " may not be routed correctly.  Check your digipeater path");
      SendMorse(z, "?");
    }
    // The repeat is answered by the delayed send only: an immediate answer to every repeat as well
    // would double the acknowledgements on a channel that already loses them.
    result.ackText.clear();
    return result;
  }
  if (!PageHasRoom(z)) {
    result.ackText = ":rej" + number;
    SendMorse(z, "K");
    return result;
  }
  AppendIncoming(z, stored);
  result.isNew = true;
  AddTraffic(z, std::string(call9) + " " + z.stn.LocalStamp7 + WithoutNumber(Mid(line, c)));
  PrintLine(z, 2, stored);
  // The receipt of a radiogram is kept even while the screen dozes: it records when the traffic
  // arrived, and the form can be looked at later.
  const bool signature = Mid(stored, 11, 3) == "NS\\";
  if (signature && PageHasRoom(z)) AppendIncoming(z, RadiogramReceipt(z, stored));
  if (!z.ui.ScreenOff) {
    if (signature) ShowRadiogram(z, 'M');
    else DrawMessages(z);
  }
  SendMorse(z, "K");
  return result;
}

// The mark of the weather-service word in characters 5-9 of the addressee field, or '\0'.
char WeatherMark(std::string_view field) {
  const std::string word = UCase(Mid(field, 5, 5));
  if (word.size() < 5) return '\0';
  for (int p = 2; p <= static_cast<int>(kWeatherWords.size()); p += 6)
    if (Mid(kWeatherWords, p, 5) == word) return At(kWeatherWords, p - 1);
  return '\0';
}

void TrafficOfOthers(Zorp& z, std::string_view call9, const Message& msg) {
  MsgState& m = z.msg;
  if (UpperEquals(LeftView(msg.fromColon, 4), ":ACK")) return;
  // Compared in place: every message of others is looked for in every row of the list.
  const std::string_view text68 = RTrimView(LeftView(msg.text, 68));
  for (const std::string& row : m.TrafList)
    if (!row.empty() && RTrimView(MidView(row, 13, 68)) == text68) return;

  m.TrafPointer = TrafRow(m.TrafPointer) + 1;
  std::string head = RTrim(call9) + ">";
  const int room = 11 - static_cast<int>(head.size());
  if (room > 0) head += Right(msg.addressee, room);
  std::string row = Left(PadTo(head, 11) + Left(msg.fromColon, 69), 80);
  if (const char mark = WeatherMark(msg.field); mark != '\0') SetMid(row, 12, std::string(1, mark));
  m.TrafList[static_cast<size_t>(m.TrafPointer - 1)] = row;
  if (z.ui.ScreenPage == Page::Traffic) ShowTraffic(z);
  PrintLine(z, 16, row);
}

void ForThisStation(Zorp& z, std::string_view line, int c, std::string_view call9, const Message& msg, Whom whom) {
  const bool exact = whom == Whom::Exact;
  const std::string key = UCase(Left(msg.text, 3));
  if (exact && key == "?ZO") {
    // The query Part reads the query from the character after the colon it is given.
    AnswerQuery(z, line, c + 10, call9, 0);
    return;
  }
  if (exact && key == "ACK") {
    RetireAcked(z, call9, RTrim(Mid(msg.text, 4)));
    return;
  }
  if (exact && key == "REJ") {
    SendMorse(z, "NAK");
    return;
  }
  MsgState& m = z.msg;
  if (ClampToInt(z.set.PrintMask) & 2 && m.MsgInCount + m.MsgOutCount > 20 && exact &&
      z.ui.ScreenPage != Page::Messages && z.set.Locked == 0)
    DropOldestIncoming(z);

  const Stored stored = StoreIncoming(z, line, c, call9, "", exact);
  if (!exact) return;
  if (stored.ackText.size() >= 5) {
    const bool standard = At(line, c - 1) == ':';
    SendPacket(z, 3, (standard ? ":" : "") + std::string(call9) + stored.ackText);
  }
  if (stored.isNew && m.MsgOutCount > 0 && Mid(m.MsgOut[1], 4, 5) == "REPLY")
    SendPacket(z, 3, ":" + std::string(call9) + ":AA:" + Mid(m.MsgOut[1], 14));
}

}  // namespace

void StoreOthersTraffic(Zorp& z, std::string_view line, int c, std::string_view call9) {
  TrafficOfOthers(z, call9, ParseMessage(line, c));
}

void HandleMessage(Zorp& z, std::string_view line, int c, std::string_view call9) {
  z.rx.ActivityLabel = "message";
  z.msg.MsgLabel = "Msg:";
  const Message msg = ParseMessage(line, c);
  const Whom whom = Addressed(z, msg.addressee);
  if (whom != Whom::Other) {
    ForThisStation(z, line, c, call9, msg, whom);
  } else if (Left(msg.addressee, 3) == "BLN") {
    StoreBulletin(z, line, c, call9, msg.addressee);
  } else if (IsGroup(z, msg.addressee)) {
    StoreIncoming(z, line, c, call9, msg.addressee, false);
    z.sched.AckCountdown = 0;
  } else {
    TrafficOfOthers(z, call9, msg);
  }
  z.rx.UpdateLabel = Left(PadTo(z.msg.MsgLabel, 4), 4);
}

}  // namespace zorp
