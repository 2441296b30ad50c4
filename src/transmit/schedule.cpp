// The transmit pass: status, position and object steps, countdowns, NETCON, the midnight reset.
#include "transmit/schedule.h"

#include <cmath>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "messaging/compose.h"
#include "storage/backup.h"
#include "transmit/own_reports.h"
#include "transmit/paths.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// Back-off factors of the repeated own reports.
constexpr double StatusFactor = 2.1, PositionFactor = 1.9, ObjectFactor = 1.7;
// The object countdown looks this far ahead at most.
constexpr double ObjectHorizon = 600;
constexpr double LongPeriod = 7200, LongPeriodStatus = 120;

double Now(Zorp& z) { return z.io.clock().Timer(); }

bool OwnObject(const std::string& line) {
  const char c = At(line, 11);
  return c == '+' || c == '_';
}

bool HasOwnObjects(const Zorp& z) {
  for (int i = 1; i <= z.stn.StnCount; ++i)
    if (OwnObject(z.stn.Line(i))) return true;
  return false;
}

// The clock starts again from 0 at midnight, so a due time such as 86700 would never be reached.
// Each schedule restarts as if its last report had gone out at midnight, one period before the new
// due time.
void MidnightReset(Zorp& z) {
  SchedState& s = z.sched;
  s.StatusDue = s.StatusPeriod;
  s.PosDue = s.PosPeriod;
  ResetMessageTimes(z);
  StationTable& t = z.stn;
  for (int i = 1; i <= t.StnCount; ++i)
    if (OwnObject(t.Line(i))) t.XmtTime(i) = t.XmtState(i);
  DailySave(z);
}

}  // namespace

void StatusStep(Zorp& z) {
  SchedState& s = z.sched;
  if (!(Now(z) > s.StatusDue || s.Forced)) return;
  SendStatus(z);
  Reschedule(z, s.StatusPeriod, StatusFactor, 1, true, s.StatusDue);
}

void PositionStep(Zorp& z) {
  SchedState& s = z.sched;
  // The two settings hold the position back even on a forced pass. PosDue then stays as it is, and
  // the countdown shows "--" once it has gone by.
  if (!(Now(z) > s.PosDue || s.Forced) || z.set.GpsSource == 99 || z.set.NetMode == -1) return;
  SendPosition(z);
  if (!s.Forced) Reschedule(z, s.PosPeriod, PositionFactor, 1, true, s.PosDue);
}

void ObjectStep(Zorp& z) {
  SchedState& s = z.sched;
  StationTable& t = z.stn;
  // ObjDue is worked out anew on each pass: it starts at the horizon and is lowered to the
  // earliest due time found among the own objects.
  s.ObjDue = Now(z) + ObjectHorizon;
  if (!s.UplinksOn) return;
  for (int i = 1; i <= t.StnCount; ++i) {
    const size_t row = static_cast<size_t>(i);
    if (!OwnObject(t.Line(row))) continue;
    // The clock is read again for each object because sending the one before may have taken time.
    const double now = Now(z);
    double& when = t.XmtTime(row);
    if (when > now && when < s.ObjDue) s.ObjDue = when;
    if (!((when < now && TransmitOn(z)) || s.Forced)) continue;
    SendObject(z, i);
    if (s.Forced) continue;
    double period = t.XmtState(row);
    Reschedule(z, period, ObjectFactor, 1, true, when);
    t.XmtState(row) = ClampToInt(period);
    if (when < s.ObjDue) s.ObjDue = when;
  }
}

void TransmitPass(Zorp& z) {
  SchedState& s = z.sched;
  const double now = Now(z);
  // A clock that reads less than on the last pass has gone through midnight. The reset comes
  // before the steps, which compare against the due times it sets.
  if (s.LastPassTime > now) MidnightReset(z);
  s.LastPassTime = now;
  if (TransmitOn(z) || s.Forced) {
    StatusStep(z);
    PositionStep(z);
    ObjectStep(z);
    MessageStep(z, "");
  }
  // Cleared only after all the steps have read it, so one request forces one whole pass.
  s.Forced = false;
  CountdownDisplay(z);
  DigipeatCheck(z);
}

std::string TimeToGoText(const Zorp& z, std::string_view prefix, double dueTime) {
  const double s = std::floor(dueTime - z.io.clock().Timer());
  std::string out(prefix);
  if (s < 0) return out + "--";
  const char digit = static_cast<char>('0' + static_cast<int>(std::fmod(std::floor(s / 60), 10)));
  if (s < 60) return out + PadTo(NumTrim(s), 2);
  if (s < 600) return out + digit + "m";
  // From ten minutes on, the mark stands for the tens of minutes and the digit for the rest: 1500
  // s is 25 minutes and shows as a double quote and 5. From 3000 s the first mark stays.
  char mark = '\xAF';
  if (s < 1200) mark = '\'';
  else if (s < 1800) mark = '"';
  else if (s < 2400) mark = '\xF0';
  else if (s < 3000) mark = 'f';
  return out + mark + digit;
}

void CountdownDisplay(Zorp& z) {
  SchedState& s = z.sched;
  // The query goes out before the screen test below, so a dozing screen does not hold it back, nor
  // does a pass with transmissions off.
  if (s.QueryPending) {
    s.QueryPending = false;
    SendPacket(z, 1, s.QueryText);
  }
  // A dozing screen or a running screen saver shows nothing.
  if (z.ui.ScreenOff || (z.set.ScreenSaver != 0 && std::abs(Now(z) - z.loop.LastKeyTime) > 300)) return;
  std::string text = TransmitOn(z) ? "ToGo:" : "OFF! ";
  text += TimeToGoText(z, "S", s.StatusDue) + TimeToGoText(z, " P", s.PosDue);
  if (HasOwnObjects(z)) text += TimeToGoText(z, " O", s.ObjDue);
  if (double retry = 0; NextMessageRetry(z, retry)) text += TimeToGoText(z, " M", retry);
  ShowSlot(z, Slot::Top, text);
}

void DigipeatCheck(Zorp& z) {
  TncState& t = z.tnc;
  const double now = Now(z);
  // Signed on purpose: LastTxTime is pushed an hour ahead once a packet has been checked, and a
  // distance test would find that far enough to check it again on every pass.
  if (now - t.LastTxTime <= 13 || !TransmitOn(z) || z.set.TncPortOn == 0) return;
  if (t.PathInTNC.size() < 8 || Mid(t.PathInTNC, 6, 4) == "GATE") return;
  t.LastTxTime = now + 3600;  // once per packet: the next send sets it again
  // The window is wider than the 13 s wait: in a check made 14 s after sending, it reaches back to
  // 9 s before the packet.
  if (std::abs(now - z.rx.OwnHeardTime) <= 23 || z.rx.MeteorScatter) return;
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, " ZORP did not see a DIGIpeat of your last packet...  ", fb.Foreground(), 0);
}

void NetconCycle(Zorp& z) {
  SchedState& s = z.sched;
  StationTable& t = z.stn;
  const double now = Now(z);
  if (s.NetconPointer == 0 || std::abs(now - s.NetconLast) <= s.NetconPeriod) return;
  for (int tries = 0; tries < t.StnCount; ++tries) {
    // The pointer wraps to 1: row 0 is the own station, and a pointer of 0 would switch the
    // cycling off.
    s.NetconPointer = s.NetconPointer >= t.StnCount ? 1 : s.NetconPointer + 1;
    if (At(t.Line(s.NetconPointer), 11) != '*') continue;
    s.Forced = true;
    SendObject(z, s.NetconPointer);
    // Left set, the flag would make the next TransmitPass send the status and every own object as
    // well.
    s.Forced = false;
    break;
  }
  s.NetconLast = now;
}

void DelayedAck(Zorp& z) {
  SchedState& s = z.sched;
  if (s.AckCountdown == 0) return;
  s.AckCountdown += 5;
  // A countdown that starts at 1 goes 6, 11, 16, 21, 26, 31 and sends on the sixth call.
  if (s.AckCountdown <= 30) return;
  ChoosePath(z, 1);
  SendPacket(z, 1, s.AckText);
  s.AckCountdown = 0;
}

void LongPeriodCheck(Zorp& z) {
  SchedState& s = z.sched;
  const double now = Now(z);
  if (s.LongPeriodRef == 0) s.LongPeriodRef = now;
  if (std::abs(now - s.LongPeriodRef) <= LongPeriod) return;
  s.LongPeriodRef = now;
  // Only the period changes, so the next status still leaves at its old due time. The interval
  // after it grows from 120 to between 224 and 284 s, if the cap allows.
  s.StatusPeriod = LongPeriodStatus;
}

void AutospaceCheck(Zorp& z) {
  RxState& rx = z.rx;
  const double now = Now(z);
  const bool heard = rx.SpaceHeardTime != 0 && std::abs(now - rx.SpaceHeardTime) < 9;
  if (z.set.Autospace != 0 && !rx.Digipeated && heard && now > 10) {
    // Cleared so that one reception starts the quick schedule once, not on every call within the 9
    // s.
    rx.SpaceHeardTime = 0;
    z.sched.StatusPeriod = 4;
    z.sched.StatusDue = now + z.io.clock().Rnd() * 15;
  } else if (now > 600 && std::abs(now - rx.DigipeatedTime) > 600) {
    // The test for now > 600 matters after midnight: a digipeat heard at 86300 would look 86200 s
    // away at 100 and be forgotten too soon.
    rx.Digipeated = false;
  }
}

void MeteorScatterPass(Zorp& z) {
  if (z.rx.MeteorScatter && TransmitOn(z)) SendMscatter(z);
}

}  // namespace zorp
