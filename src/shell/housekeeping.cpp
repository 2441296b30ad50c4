// The timed pass about every 4.5 s: stamps, sharing, the hour, alarms, saver, transmit pass, logs, load.
#include "shell/housekeeping.h"

#include <cmath>
#include <cstdint>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "pages/hooked_station.h"
#include "pages/status_lines.h"
#include "sensors/direction_finding.h"
#include "shell/channel_load.h"
#include "storage/backup.h"
#include "storage/logs.h"
#include "transmit/schedule.h"

namespace zorp {

namespace {

// Every period test compares the absolute difference, so a period fires once when the clock wraps at
// midnight instead of never.
bool Passed(double now, double since, double period) { return std::abs(now - since) > period; }

bool IsTick(const std::string& row) { return At(row, 6) == '*'; }

void BackupSharing(Zorp& z, double now) {
  const std::string mode = UCase(z.set.ShareMode);
  if (Instr(mode, "M") == 0 && Instr(mode, "S") == 0) return;
  if (!Passed(now, z.loop.ShareTime, z.set.SharePeriod)) return;
  z.loop.ShareTime = now;
  ExchangeSharedBackup(z);
}

void HourChange(Zorp& z) {
  const int hour = static_cast<int>(Val(Mid(z.stn.LocalStamp, 3, 2)));
  const int held = static_cast<unsigned char>(At(z.stn.Hist(0), 1)) - 32;
  if (held == hour) return;
  RollHistory(z);
  z.rep.IdCount = 0;  // the HEARD page counts the ID packets of this hour
  HourlyTasks(z);
}

void Alarm(Zorp& z) {
  LoopState& l = z.loop;
  if (l.AlarmStn < 0) return;
  Cue(z, 14);
  if (l.AlarmStn == l.AlarmShown) return;
  l.AlarmShown = l.AlarmStn;
  z.stn.CurStn = l.AlarmStn;
  HookedBox(z, l.AlarmStn);
  Framebuffer& fb = z.io.screen();
  const int colour = fb.Foreground();
  fb.Color(14);
  ShowSlot(z, Slot::WideTop, "HOOK or hit OPS-ALARMclear to silence ALARM");
  fb.Color(colour);
}

void ScreenSaver(Zorp& z, double now) {
  if (!z.set.ScreenSaver || !Passed(now, z.loop.LastKeyTime, 300)) return;
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  fb.Print("ScrnSaved...");
}

// After a long unattended spell (but not on the first of the month, when the day stamps restart) the
// lists are put in time order and a stale alarm is dropped.
void LongIdle(Zorp& z, double now) {
  if (z.ui.ScreenOff || !Passed(now, z.loop.LastKeyTime, 9999) || Left(z.stn.LocalStamp, 2) == "01") return;
  z.loop.LastKeyTime = now;
  if (z.stn.StnCount > 16) OrderStations(z);
  z.loop.AlarmStn = -1;
}

}  // namespace

void AddTimeTick(Zorp& z, const std::string& tick) {
  MsgState& m = z.msg;
  const int rows = TrafListRows;
  auto row = [&](int n) -> std::string& { return m.TrafList[static_cast<size_t>(n - 1)]; };
  const int p = m.TrafPointer;
  const bool overwrite = p >= 1 && IsTick(row(p)) && IsTick(row(p == 1 ? rows : p - 1));
  if (!overwrite) m.TrafPointer = p >= rows ? 1 : p + 1;
  row(m.TrafPointer) = Line80(tick);
}

void HourlyTasks(Zorp& z) {
  CancelStaleBeamHeading(z);
  Clock& c = z.io.clock();
  AddTimeTick(z, "TIME * TICK:" + c.TimeText() + " " + c.DateText());
}

void Housekeeping(Zorp& z) {
  Clock& clock = z.io.clock();
  LoopState& l = z.loop;
  double now = clock.Timer();
  l.NextHousekeep = now + clock.Rnd();
  UpdateStamps(z);
  clock.Seed(static_cast<uint64_t>(now * 1000.0));
  if (l.MinimizeTime != 0 && Passed(now, l.MinimizeTime, 400 + z.stn.CurStn)) {
    l.MinimizeTime = 0;
    l.TransmitEnabled = true;
  }
  if (Passed(now, l.LastLineTime, 9)) z.gps.PositionTaken = false;
  BackupSharing(z, now);
  NetconCycle(z);
  HourChange(z);
  Alarm(z);
  now = clock.Timer();  // the steps above may wait for the operator or a file
  ScreenSaver(z, now);
  LongIdle(z, now);
  TransmitPass(z);
  SensorStatusRefresh(z);
  z.view.SymbolScale = z.set.HFband ? 2 : 1;
  DelayedAck(z);
  if (z.stn.LogSaveRequested) {
    z.stn.LogSaveRequested = false;
    SaveLog(z, false);
  }
  if (Passed(clock.Timer(), l.LastLoadTime, 15)) ChannelLoad(z);
  LongPeriodCheck(z);
  AutospaceCheck(z);
  if (l.TransmitEnabled) MeteorScatterPass(z);
}

}  // namespace zorp
