// The first start's questions: call, TNC port and kind, clock, devices, periods; the answers kept.
#include "storage/new_user_setup.h"

#include <algorithm>
#include <cmath>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "link/tnc_kinds.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "pages/status_lines.h"
#include "storage/configuration.h"
#include "storage/link_questions.h"
#include "storage/port_questions.h"

namespace zorp {

namespace {

// Waits while still giving time to Idle. The absolute difference also ends the wait when Timer
// jumps back by more than the given seconds, instead of holding it until the clock catches up.
void Pause(Zorp& z, double seconds) {
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  while (std::abs(clock.Timer() - start) < seconds) {
    if (z.io.Ending()) throw ProgramEnd{false};
    z.io.Idle();
  }
}

// Stores each answer as it comes, so an early return keeps what was set so far. A blank baud
// answer keeps the rate NewUserSetup stored beforehand.
void TncQuestions(Zorp& z) {
  Settings& s = z.set;
  const std::string port = AskPortName(z, "Enter TNC port [1]", "COM1:");
  if (port == "NONE") {
    s.TncPortOn = 0;
    s.TNCport = "NONE";
    z.loop.TransmitEnabled = false;
    return;
  }
  s.TncPortOn = -1;
  s.TNCport = port;
  const std::string baud = AskText(z, "TNC baud rate [4800]");
  if (!baud.empty()) s.TNCbaud = baud;
  if (Left(AskText(z, "Band HF or VHF [VHF]"), 1) == "H") {
    s.HFband = -1;
    s.UNPROTOpath = "";
  }
  // The kinds stand on the row above, so the question leaves its row to the answer.
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows - 3, 1, PadTo(TncKindChoicesText(), 80), fb.Foreground());
  const std::string kind = AskText(z, "Type of TNC [OTHER]");
  fb.ClearRows(z.ui.ScreenRows - 3, z.ui.ScreenRows - 3);
  if (const TncKind* chosen = TncKindAnswered(kind)) {
    s.TNCtype = chosen->code;
    if (!chosen->setupNotice.empty()) ShowPromptNotice(z, chosen->setupNotice);
    // A kind of its own link form asks that form's questions.
    const LinkQuestions* own = LinkQuestionsOf(chosen->form);
    // False means the form's questions ended with no TNC port (a blank feed server sets TNCport to
    // NONE), so the dual port question has nothing to apply to.
    if (own && !own->newUser(z)) return;
  }
  const char dual = At(AskText(z, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]"), 1);
  if (dual == 'K') s.DualPort = 1;
  else if (dual == 'A') s.DualPort = 2;
}

void ClockQuestions(Zorp& z) {
  Settings& s = z.set;
  // The machine knows its zone: its offset now is the default, and the offset keeps following the
  // zone unless the operator names another one.
  const double system = z.io.clock().UtcOffsetHours();
  s.TimeZone = system;
  s.ClockIsUtc = 0;
  s.FollowSystemZone = -1;
  if (Left(AskText(z, "PC clock in (Z)ulu or (L)ocal? [L]"), 1) == "Z") s.ClockIsUtc = -1;
  std::string answer;
  double zone = system;
  AskLine(z, answer, zone, "Time Zone (-5 if EST, -8 if PST etc) [" + NumTrim(system) + "]");
  // Only offsets strictly between -12 and 12 are taken; any other number leaves the system's
  // offset in place, and the zone is then still followed.
  if (zone > -12 && zone < 12) s.TimeZone = zone;
  // Typing the machine's own offset counts as accepting it: only a different one stops the
  // following.
  if (s.TimeZone != system) s.FollowSystemZone = 0;
}

// The device questions once the port is known to be free.
void DeviceQuestions(Zorp& z) {
  Settings& s = z.set;
  const char kind = At(AskText(z, "Type of device on " + s.DevicePort + " (Wx, Df, Gps, Loran, OutGGA)"), 1);
  switch (kind) {
    case 'W': {
      s.WxDevice = -1;
      s.DeviceBaud = "2400";
      s.SensorRefreshPeriod = 15;
      const std::string rain = AskText(z, "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)");
      const double units = Val(rain);
      // The answer is compared as a number, so "10" gives 10 and ".2" gives 127; a blank or
      // anything unlisted gives 0.
      s.RainUnits = units == 100 ? 100 : units == 10 ? 10 : units == 0.2 ? 127 : 0;
      // WxDevice stays -1 for an Ultimeter; a Davis becomes -4 with a barometer and -5 without.
      if (Left(AskText(z, "Davis or Ultimeter [U]"), 1) == "D")
        s.WxDevice = Left(AskText(z, "With Barometer(Y/N) [N]"), 1) == "Y" ? -4 : -5;
      break;
    }
    case 'D': {
      s.DfDevice = -1;
      s.DeviceBaud = "2400";
      s.SensorRefreshPeriod = 10;
      s.DevicePeriod = 20;
      const char unit = At(AskText(z, "Doppler Systems (D), DFjr (J), or QDF77 [N]"), 1);
      if (unit == 'D') {
        s.DfDevice = 99;
        s.DeviceBaud = "300";
      } else if (unit == 'J') {
        s.DfDevice = 98;
        s.DeviceBaud = "4800";
      }
      break;
    }
    case 'G':
    case 'L':
      s.GpsDevice = -1;
      s.DevicePeriod = 180;
      break;
    case 'O':
      s.OutGgaDevice = -1;
      s.DevicePeriod = 20;
      break;
    // An unknown or blank type gives the port up again and skips the baud and period questions.
    default: s.DevicePort = "NONE"; return;
  }
  // A weather station keeps the 2400 set in its case; the others are offered the rate stored so
  // far, which for a GPS is the 4800 from NewUserSetup.
  if (kind != 'W') {
    const std::string baud = AskText(z, "Device baudrate [" + s.DeviceBaud + "]");
    if (!baud.empty()) s.DeviceBaud = baud;
  }
  AskPeriods(z);
}

void DevicePortQuestions(Zorp& z) {
  Settings& s = z.set;
  const std::string device = AskPortName(z, "Other COMM port for a GPS/WX/DF [N]", "NONE");
  if (device == "NONE") {
    s.DevicePort = "NONE";
    return;
  }
  s.DevicePort = device;
  const std::string tnc = s.TncPortOn ? s.TNCport : std::string();
  const std::string conflict = PortConflict(tnc, device, PortNamesOf(s));
  if (!conflict.empty()) {
    ShowPromptNotice(z, conflict);
    // A port the TNC already uses (or shares an interrupt with) must not be opened for a device.
    s.DevicePort = "NONE";
  } else {
    DeviceQuestions(z);
  }
  const bool highPort = ComInterruptWarning(tnc, device);
  if (highPort) ShowNoticeLine(z, "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!");
  // Holds the notices on screen for about four seconds in all before the set-up moves on, with a
  // cue at the start and another after the first second.
  if (!conflict.empty() || highPort) {
    Cue(z, 1);
    Pause(z, 1);
    Cue(z, 1);
    Pause(z, 3);
  }
}

}  // namespace

void AskPeriods(Zorp& z) {
  Settings& s = z.set;
  std::string answer;
  if (s.GpsSource == 0 || s.HSPmode != 0) {
    double refresh = s.SensorRefreshPeriod;
    AskLine(z, answer, refresh,
            "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + NumText(s.SensorRefreshPeriod) + ") ");
    // The later test wins: with only a DF device an answer of 0 becomes 1, while with a weather
    // station, a GPS or KlynasMode an answer of 3 becomes 5.
    double least = 0;
    if (s.DfDevice) least = 1;
    if (s.WxDevice || s.GpsDevice || s.KlynasMode) least = 5;
    s.SensorRefreshPeriod = std::max(refresh, least);
  }
  double period = s.DevicePeriod;
  AskLine(z, answer, period,
          "Enter transmit period for your GPS/WX/DF packet in secs (" + NumText(s.DevicePeriod) + ") ");
  if (period < 10) period = 10;
  s.DevicePeriod = period;
  // A blank answer leaves the schedule alone. A typed one makes the position due now and sets
  // PosPeriod to half the period, so 180 gives 90 and 25 gives 12.
  if (!answer.empty()) {
    z.sched.PosDue = z.io.clock().Timer();
    z.sched.PosPeriod = std::floor(s.DevicePeriod / 2);
  }
}

// When the map list reports no fit, neither the map nor the status lines are drawn again.
void NewUserPositionKnown(Zorp& z, double lat, double lon) {
  if (!FitMapListToPosition(z, lat, lon)) return;
  if (MapShown(z) && !z.ui.ScreenOff) Redraw(z);
  StatusLines(z);
}

void NewUserSetup(Zorp& z) {
  Settings& s = z.set;
  s.OwnerInfo = "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
  std::string call = AskText(z, "Radio CALLSIGN");
  if (call.size() < 3) call = "NOCALL";
  call = PadTo(call, 9);
  s.TNCbaud = "4800";
  s.PortLabel = "TNC";
  s.DeviceBaud = "4800";
  TncQuestions(z);
  ClockQuestions(z);
  DevicePortQuestions(z);

  // The stamps go into both lines built below, so they are refreshed first, once the clock answers
  // are stored.
  UpdateStamps(z);
  z.ui.ScreenPage = Page::Map;
  StationTable& t = z.stn;
  t.Line(0) = Line80(call + " @" + t.ZuluStamp + "0000.00N/00000.00W/NewUser");
  t.BeaconList[0] = Line80(Left(t.Line(0), 10) + t.LocalStamp7 + ">" + t.ZuluStamp + "NONE");
  z.tnc.MYCALL = RTrim(call);
  s.ViewLat = 0;
  s.ViewLon = 0;
  s.ViewRange = 8192;
  z.view.AskForQTH = true;  // the first map asks where the station is

  // Written at once, by SETUP-SAVE's writer under the name start-up chose: an operator who closes
  // the program before finding SETUP-SAVE must not be asked every question again.
  z.cfg.WrittenBySetup = Guard(z, [&] { WriteConfiguration(z); });
}

// Stays silent when the write at the end of NewUserSetup failed, since WrittenBySetup holds
// Guard's result.
void ShowSetupKept(Zorp& z) {
  if (!z.cfg.WrittenBySetup) return;
  ShowPromptNotice(z, "Set-up saved in " + z.cfg.FileName + ".  Later changes are kept by Alt-S SAVE.");
}

}  // namespace zorp
