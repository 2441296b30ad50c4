// The XMT menu's sends of every kind, and the NETCON toggle.
#include "transmit/xmt_menu.h"

#include <cmath>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "messaging/bulletins.h"
#include "messaging/compose.h"
#include "transmit/paths.h"
#include "transmit/queries.h"
#include "transmit/schedule.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// Operator transmissions closer together than this would crowd the channel.
constexpr int XmtMenuGuard = 8;

// An empty answer or a false result from MakeMessageDue returns before MessageStep, so nothing is
// sent.
void SendMessageLine(Zorp& z) {
  std::string answer;
  double line = 0;
  AskLine(z, answer, line, "Which MSG line");
  if (answer.empty() || !MakeMessageDue(z, ClampToInt(line))) return;
  // The chosen line is due now: an ordinary step sends it without forcing the other lines out.
  z.sched.Forced = false;
  MessageStep(z, "");
}

}  // namespace

// Each accepted choice runs its step with Forced set, and the flag is cleared again on the way
// out. The menu is asked before the clock is read, so time spent at the prompt counts towards the
// wait.
void XmtMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "XMT:  All, Bulletins, CQ, LastACK, Messages, Objects, Posit, Query, Status");
  SchedState& s = z.sched;
  const double now = z.io.clock().Timer();
  // Whole seconds, whichever way the clock moved. A gap of 5.7 gives 5 and a wait of 3; 8.9 still
  // gives 8 and is refused, so sending starts at 9.
  const int d = static_cast<int>(std::floor(std::abs(now - s.LastXmtMenu)));
  if (d <= XmtMenuGuard) {
    ShowMessage(z, " Transmitting too rapidly.  (Wait" + NumText(XmtMenuGuard - d) + " secs)...");
    return;
  }
  s.Forced = true;
  s.LastXmtMenu = now;
  if (key == "A") {
    if (z.set.SpaceMode == 0) TransmitPass(z);
  } else if (key == "B") {
    SendBulletins(z);
  } else if (key == "C") {
    ChoosePath(z, 0);
    SendPacket(z, 1, "Ping! CQ");
  } else if (key == "L") {
    s.AckCountdown = 26;
  } else if (key == "S") {
    StatusStep(z);
  } else if (key == "P") {
    PositionStep(z);
  } else if (key == "O") {
    ObjectStep(z);
  } else if (key == "Q") {
    QueryMenu(z);
  } else if (key == "M") {
    SendMessageLine(z);
  } else {
    // No choice matched, so the stamp taken above is dropped and a wrong key does not start the
    // guard.
    s.LastXmtMenu = 0;
  }
  s.Forced = false;
}

// A nonzero NetconPointer is what marks NETCON as on.
void NetconToggle(Zorp& z) {
  SchedState& s = z.sched;
  if (s.NetconPointer != 0) {
    s.NetconPointer = 0;
    ShowNoticeLine(z, "");
    return;
  }
  std::string answer;
  double period = 0;
  AskLine(z, answer, period, "Enter cycle period");
  // Leaving here, before any field is written, keeps NETCON off; a stored period is therefore
  // above zero.
  if (answer.empty() || period <= 0) return;
  s.NetconPeriod = period;
  s.NetconPointer = 1;
  s.NetconLast = z.io.clock().Timer();
  ShowNoticeLine(z, " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
}

}  // namespace zorp
