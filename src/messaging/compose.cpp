// Outgoing messages: composing, the retry schedule, acknowledgements retiring rows, erasing.
#include "messaging/compose.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "messaging/bulletins.h"
#include "messaging/incoming.h"
#include "messaging/message_pages.h"
#include "transmit/paths.h"
#include "transmit/schedule.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr int kComposeLimit = 22;  // a page this full is tidied before a new line
constexpr int kTextLimit = 67;
constexpr int kShortLine = 20;  // shorter lines get 4 blanks before their number
constexpr int kLastNumber = 74;
constexpr double kFirstRetry = 8;
constexpr double kRetryFactor = 1.6;
constexpr std::string_view kAcked = "*ACK* ";

double Now(Zorp& z) { return z.io.clock().Timer(); }
// Rows count from 1 and slot 0 stays unused. A row reads: columns 1-3 "To " or a path name, 4-12
// the addressee, 13 a colon, 14 on the text, then "{" and the number.
std::string& Out(Zorp& z, int row) { return z.msg.MsgOut[static_cast<size_t>(row)]; }

// The mark covers column 13, where a waiting line has its colon, so typed text that happens to
// read "*ACK* " is not taken for it.
bool Acked(std::string_view line) { return UCase(Mid(line, 13, 6)) == kAcked; }
std::string Addressee(std::string_view line) { return Mid(line, 4, 9); }
// Lines kept on the page but never sent.
bool NeverSent(std::string_view line) {
  // Three characters decide, so a REPLY line is caught by "REP".
  const std::string head = Left(Addressee(line), 3);
  return head == "MSG" || head == "LOG" || head == "REP";
}

// The next bulletin identifier after the one in the 4th character: code order, "0" after "Z".
std::string NextBulletin(std::string addressee) {
  if (Left(addressee, 3) != "BLN" || addressee.size() < 4) return addressee;
  char next = static_cast<char>(addressee[3] + 1);
  if (static_cast<unsigned char>(next) > 'Z') next = '0';
  addressee[3] = next;
  return addressee;
}

// The erase step; says whether a line was removed.
bool EraseStep(Zorp& z) {
  MsgState& m = z.msg;
  // Under the S key this step makes room for a new line: it removes the first acknowledged or LOG
  // line and asks nothing. The question below is for the other way in, when no such line was
  // found.
  const bool sKey = z.ui.PageKey == "S";
  if (z.set.Locked != 0 || !(z.ui.ScreenPage == Page::Messages || sKey)) return false;
  bool removed = false;
  for (int i = 1; i <= m.MsgOutCount && !removed; ++i) {
    if (Acked(Out(z, i)) || Addressee(Out(z, i)) == "LOG      ") {
      DeleteOutgoing(z, i);
      removed = true;
    }
  }
  if (!removed && m.MsgOutCount > 0 && !sKey) {
    std::string answer;
    double number = 0;
    AskLine(z, answer, number, "Erase which OUTGOING line number");
    const int row = ClampToInt(number);
    if (!answer.empty() && row >= 1 && row <= m.MsgOutCount) {
      DeleteOutgoing(z, row);
      removed = true;
      // The erased line may have been holding back a later one to the same addressee, so a pass
      // runs at once.
      MessageStep(z, "");
    }
  }
  DrawMessages(z);
  return removed;
}

// The default addressee as prefix (3) + addressee (9), or empty; taken before the new row is added.
std::string DefaultAddressee(Zorp& z) {
  MsgState& m = z.msg;
  std::string head;
  // A preset call wins and is used up here. Next, under S, comes the addressee of the last
  // outgoing line, and then the sender of the newest incoming one.
  if (!m.MsgToCall.empty()) {
    head = "To " + PadTo(UCase(m.MsgToCall), 9);
    m.MsgToCall.clear();
  } else if (z.ui.PageKey == "S" && m.MsgOutCount > 0) {
    head = Left(Out(z, m.MsgOutCount), 12);
  } else if (m.MsgInCount > 0) {
    const std::string newest = m.MsgIn[static_cast<size_t>(m.MsgInCount)];
    // Lines to a group are stored as group, colon, sender, so a colon within the first nine
    // characters means they do not start with a sender's call.
    if (Instr(Left(newest, 9), ":") == 0) head = "To " + Left(newest, 9);
  }
  if (head.empty()) return head;
  head = PadTo(head, 12);
  // A series of bulletins moves on by itself: after a last row to "BLN1" the default becomes
  // "BLN2". Other addressees pass through unchanged.
  return Left(head, 3) + PadTo(NextBulletin(RTrim(Mid(head, 4))), 9);
}

// The typed addressee: one leading blank dropped, "/XX" naming the path of the line.
std::string TypedAddressee(std::string typed) {
  if (At(typed, 1) == ' ') typed.erase(0, 1);
  std::string prefix = "To ";
  if (const int slash = Instr(typed, "/"); slash > 0) {
    // "n0call/ab" becomes "AB N0CALL   ": the path name takes the place of "To " and keeps the
    // addressee at column 4.
    prefix = PadTo(UCase(Mid(typed, slash + 1, 2)), 2) + " ";
    typed = Left(typed, slash - 1);
  }
  return prefix + PadTo(UCase(typed), 9);
}

void DropNewRow(Zorp& z) {
  DeleteOutgoing(z, z.msg.MsgOutCount);
  DrawMessages(z);
}

}  // namespace

bool AddOutgoing(Zorp& z, std::string_view line) {
  MsgState& m = z.msg;
  // Incoming and outgoing lines share the page, so both counts limit it. A refusal comes before
  // the number is used.
  if (m.MsgInCount + m.MsgOutCount + 1 > MsgPageRows - 1) return false;
  ++m.MsgOutCount;
  const size_t row = static_cast<size_t>(m.MsgOutCount);
  m.MsgOut[row] = std::string(line) + "{" + NumTrim(m.MsgNumber);
  // MessageStep tests for strictly later than the retry time, so one second back makes the line
  // due at once.
  m.MsgRetryTime[row] = Now(z) - 1;
  m.MsgRetryPeriod[row] = kFirstRetry;
  AddTraffic(z, ">" + Addressee(m.MsgOut[row]) + z.stn.LocalStamp7 + Mid(m.MsgOut[row], 13));
  // Numbers run from 0 to 74 and then start again at 0.
  m.MsgNumber = m.MsgNumber >= kLastNumber ? 0 : m.MsgNumber + 1;
  return true;
}

void DeleteOutgoing(Zorp& z, int row) {
  MsgState& m = z.msg;
  if (row < 1 || row > m.MsgOutCount) return;
  // Text, retry time and interval are parallel lists and must move together, or a line would
  // inherit its neighbour's schedule.
  for (int i = row; i < m.MsgOutCount; ++i) {
    const size_t a = static_cast<size_t>(i), b = a + 1;
    m.MsgOut[a] = m.MsgOut[b];
    m.MsgRetryTime[a] = m.MsgRetryTime[b];
    m.MsgRetryPeriod[a] = m.MsgRetryPeriod[b];
  }
  const size_t last = static_cast<size_t>(m.MsgOutCount);
  m.MsgOut[last].clear();
  m.MsgRetryTime[last] = 0;
  m.MsgRetryPeriod[last] = 0;
  --m.MsgOutCount;
}

void EraseOutgoing(Zorp& z) { EraseStep(z); }

void ComposeMessage(Zorp& z) {
  MsgState& m = z.msg;
  if (m.MsgInCount + m.MsgOutCount >= kComposeLimit) {
    const bool removed = EraseStep(z);
    // One erased line is enough from 22 (21 remain), but not from 23, where 22 are still too many.
    if (m.MsgInCount + m.MsgOutCount > kComposeLimit - 1 || !removed) {
      Cue(z, 1);
      ShowMessage(z, " *** MESSAGE buffer full!   ");
      return;
    }
  }
  if (z.set.Locked != 0) return;
  const std::string head = DefaultAddressee(z);
  ++m.MsgOutCount;
  Out(z, m.MsgOutCount).clear();
  DrawMessages(z);

  Framebuffer& fb = z.io.screen();
  const int row = MessageRow(z, m.MsgOutCount);
  fb.TextAt(row, 1, PadTo("To:" + Mid(head, 4), 80), fb.Foreground(), 0);
  Cue(z, 2);
  std::string line = head;
  // Outside the S key a known default is taken without asking. Under S an empty entry keeps the
  // default.
  if (z.ui.PageKey == "S" || head.empty()) {
    fb.Locate(row, 4);
    const std::string typed = TypeLine(z);
    if (!typed.empty()) line = TypedAddressee(typed);
  }
  if (RTrim(Mid(line, 4)).empty()) {
    DropNewRow(z);
    return;
  }

  fb.TextAt(row, 1, PadTo("Entr MsgText:           ", 80), fb.Foreground(), 0);
  std::string text;
  fb.Locate(row, 14);
  text = TypeLine(z);
  // A single digit copies the text of that outgoing line, and more can be typed after it. The new
  // row is the last and cannot be copied; if the digit names no waiting line, it is itself the
  // message.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    const int copy = text[0] - '0';
    if (copy < m.MsgOutCount && !Acked(Out(z, copy))) {
      const std::string& from = Out(z, copy);
      // The old number is cut off because AddOutgoing appends a fresh one.
      const int brace = Instr(14, from, "{");
      text = RTrim(brace > 0 ? Mid(from, 14, brace - 14) : Mid(from, 14));
      fb.TextAt(row, 14, PadTo(text, 67), fb.Foreground(), 0);
      fb.Locate(row, std::min(80, 14 + static_cast<int>(text.size())));
      text += TypeLine(z);
    }
  }
  // The new row was only a place on the page: the line is added properly below.
  DeleteOutgoing(z, m.MsgOutCount);
  if (text.empty()) {
    DrawMessages(z);
    return;
  }
  // 12 + 1 + 67 gives at most 80 characters before the number. A text of "OK" makes 15, below 20,
  // and so gets the four blanks.
  line = Left(line, 12) + ":" + Left(text, kTextLimit);
  if (static_cast<int>(line.size()) < kShortLine) line += "    ";
  AddOutgoing(z, line);
  const std::string& added = Out(z, m.MsgOutCount);
  // A dash as the fourth character of the addressee, as in "NWS-", also files the line in the
  // traffic list under the own call.
  if (At(added, 7) == '-') StoreOthersTraffic(z, ":" + Mid(added, 4), 1, PadTo(z.tnc.MYCALL, 9));
  MessageStep(z, "");
  // A first line to REPLY is the automatic answer to new messages; composing another line ends it.
  if (m.MsgOutCount > 1 && Mid(Out(z, 1), 4, 5) == "REPLY") DeleteOutgoing(z, 1);
  DrawMessages(z);
}

void MessageStep(Zorp& z, std::string_view kind) {
  SchedState& s = z.sched;
  if (!z.loop.TransmitEnabled && !s.Forced) return;
  MsgState& m = z.msg;
  const double now = Now(z);
  // The next due time starts at the longest wait and is lowered by the waiting lines looked at
  // below.
  m.MsgNextDue = now + z.set.MaxPeriod;
  m.MsgPending = false;
  std::vector<std::string> served;
  for (int i = 1; i <= m.MsgOutCount; ++i) {
    const std::string line = Out(z, i);
    const std::string to = Addressee(line);
    if (Acked(line) || NeverSent(line)) continue;
    // The first waiting line to an addressee holds back the later ones until it is acknowledged or
    // erased, even when it is not yet due itself.
    if (std::find(served.begin(), served.end(), to) != served.end()) continue;
    m.MsgPending = true;
    const size_t r = static_cast<size_t>(i);
    if (m.MsgRetryTime[r] > now && m.MsgRetryTime[r] < m.MsgNextDue) m.MsgNextDue = m.MsgRetryTime[r];
    const bool due = now > m.MsgRetryTime[r] || s.Forced;
    bool send = true;
    bool capOn = true;
    if (Left(to, 3) == "BLN") {
      if (kind == "M") {
        send = false;
      } else {
        // The fourth character chooses the flag handed to Reschedule: "BLNA" sets it, "BLN1" does
        // not.
        capOn = At(line, 7) >= 'A';
        StoreBulletin(z, line, 3, PadTo(z.tnc.MYCALL, 9), Left(to, 4));
      }
    } else if (kind == "B") {
      send = false;
    }
    if (send && due) {
      // A path name that is no longer in the table falls back to the normal choice.
      if (Left(line, 3) == "To " || !SelectNamedPath(z, Left(line, 2))) ChoosePath(z, 1);
      SendPacket(z, 2, ":" + Mid(line, 4));
      if (!s.Forced) {
        Reschedule(z, m.MsgRetryPeriod[r], kRetryFactor, 1, capOn, m.MsgRetryTime[r]);
        m.MsgNextDue = std::min(m.MsgNextDue, m.MsgRetryTime[r]);
      }
    }
    // Weather-service bulletins all go out in parallel.
    if (Left(to, 4) != "NWS-") served.push_back(to);
  }
}

void RetireAcked(Zorp& z, std::string_view sender9, std::string_view number) {
  MsgState& m = z.msg;
  const std::string num = Trim(number);
  // An acknowledgement without a number names no line: it must not retire one at random.
  if (num.empty()) return;
  const std::string to = PadTo(sender9, 9);
  for (int i = 1; i <= m.MsgOutCount; ++i) {
    std::string& line = Out(z, i);
    if (Addressee(line) != to || Acked(line) || Right(RTrim(line), static_cast<int>(num.size())) != num) continue;
    // The mark fills columns 13 to 18, over the colon and the first five characters of text, so
    // the line must reach that far.
    if (line.size() < 18) line = PadTo(line, 18);
    SetMid(line, 13, kAcked);
    if (z.ui.ScreenPage == Page::Messages) DrawMessages(z);
    SendMorse(z, "R");
    // The retired line no longer blocks its addressee. The next one starts again at the first
    // interval, whatever it had reached, and the pass can send it now.
    for (int j = i + 1; j <= m.MsgOutCount; ++j) {
      if (Addressee(Out(z, j)) != to || Acked(Out(z, j))) continue;
      m.MsgRetryTime[static_cast<size_t>(j)] = Now(z) - 1;
      m.MsgRetryPeriod[static_cast<size_t>(j)] = kFirstRetry;
      MessageStep(z, "");
      break;
    }
    return;
  }
}

// The scheduler's side of the outgoing lines.

void ResetMessageTimes(Zorp& z) {
  MsgState& m = z.msg;
  for (int i = 1; i <= m.MsgOutCount; ++i) {
    const size_t r = static_cast<size_t>(i);
    // Retry times are clock readings, and one from before midnight would lie far ahead of the
    // restarted clock. A line with an interval of 8 is now due at 8.
    m.MsgRetryTime[r] = m.MsgRetryPeriod[r];
  }
}

void HurryMessages(Zorp& z, double due) {
  MsgState& m = z.msg;
  for (int i = 1; i <= m.MsgOutCount; ++i) {
    const size_t r = static_cast<size_t>(i);
    // Adding the row number spreads the sends: with due at 100, later rows 1 and 3 move to 101 and
    // 103. The intervals stay as they are.
    if (m.MsgRetryTime[r] > due) m.MsgRetryTime[r] = due + i;
  }
}

bool MakeMessageDue(Zorp& z, int line) {
  MsgState& m = z.msg;
  if (line < 1 || line > m.MsgOutCount) return false;
  // This sends nothing itself; the next MessageStep does, unless an earlier line to the same
  // addressee is still waiting.
  m.MsgRetryTime[static_cast<size_t>(line)] = Now(z) - 1;
  return true;
}

bool NextMessageRetry(const Zorp& z, double& due) {
  const MsgState& m = z.msg;
  bool any = false;
  for (int i = 1; i <= m.MsgOutCount; ++i) {
    const std::string& line = m.MsgOut[static_cast<size_t>(i)];
    // Lines held back behind another to the same addressee count here too. When nothing is
    // pending, due is left untouched.
    if (Acked(line) || NeverSent(line)) continue;
    const double t = m.MsgRetryTime[static_cast<size_t>(i)];
    if (!any || t < due) due = t;
    any = true;
  }
  return any;
}

// The pass keeps its usual conditions: a bulletin goes out when its retry time has passed or the
// pass is forced.
void SendBulletins(Zorp& z) { MessageStep(z, "B"); }

}  // namespace zorp
