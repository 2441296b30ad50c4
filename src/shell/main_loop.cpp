// The main loop: a turn's lines, key, timed steps and device reads, the idle wait, the trap's catch.
#include "shell/main_loop.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "base/device_buffer.h"
#include "base/error_trap.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/reception.h"
#include "decode/report.h"
#include "decode/view_ring.h"
#include "maps/map_view.h"
#include "sensors/satellite_view.h"
#include "shell/keys.h"
#include "shell/periodic_steps.h"
#include "shell/startup.h"
#include "transmit/tnc.h"
#include "transmit/tnc_port.h"

namespace zorp {

namespace {

// More than 5 characters waiting start a receive. A complete line already moved into TNCbuffer
// counts too: otherwise it would sit there until the port brought 6 more characters.
// The buffered line is looked at first: while a burst sits in TNCbuffer no system call asks the port
// how much waits, once a line.
bool BufferedLine(const Zorp& z) { return z.tnc.TNCbuffer.find('\r') != std::string::npos; }
bool LineWaiting(Zorp& z) { return BufferedLine(z) || z.tnc.Port1->Waiting() > 5; }
bool TncLineWaiting(Zorp& z) { return TncInUse(z) && z.set.PortLabel == "TNC" && LineWaiting(z); }

void StoreLine(Zorp& z, int row, const std::string& line) {
  z.stn.CurStn = row;
  z.rx.NewLine = line;
  StorePosition(z);
}

// How soon the next turn has something to do that no input brings: the real platform's idle wait
// sleeps until then (or until input comes). Each period counts as passed once the difference exceeds
// it on a clock of single precision, hence the small margin.
double NextDueIn(Zorp& z, double now) {
  if (!z.ui.QueuedKey.empty() || TncLineWaiting(z)) return 0;
  return NextStepDueIn(z, now) + 0.02;
}

// Every line that waits, one after another, for as long as the platform's budget allows: a turn per
// line would pay an idle pass (the window's events, the ports' poll) for each line of a fast feed.
// The budget leaves keys, the timed steps and the picture their turn; a line that queued a key (a
// page to go back to) ends the run so that the key comes first, as it would have.
void ReceiveWaitingLines(Zorp& z) {
  const double budget = z.io.LineBudget();
  Clock& clock = z.io.clock();
  const double until = clock.Elapsed() + budget;
  // The budget is looked at every few lines: a line takes a few microseconds, and a reading of the
  // clock a good part of one; the run overshoots by a few lines at most.
  constexpr int kLinesPerLook = 8;
  int lines = 0;
  do {
    ReceiveStep(z);
  } while (budget > 0 && z.ui.QueuedKey.empty() && !z.io.Ending() && TncLineWaiting(z) &&
           (++lines % kLinesPerLook != 0 || clock.Elapsed() < until));
}

void MousePoll(Zorp& z) {
  Pointer& p = z.io.pointer();
  if (MouseOnMap(z, p.State()) == "c") p.Place(320, z.io.screen().Height() / 2);
}

}  // namespace

void StorePendingFix(Zorp& z) {
  GpsState& g = z.gps;
  const int row = g.LastFixStation;
  g.LastFixStation = -1;
  g.LastFixTime = 0;
  g.PositionTaken = false;
  StoreLine(z, row, g.LastFixRecord);
  if (row >= 0 && row <= z.stn.StnCount) MarkUpdate(z, z.stn.Line(row), " Pos");
}

void ReceiveStep(Zorp& z) {
  if (!z.tnc.Port1 || (!BufferedLine(z) && z.tnc.Port1->Waiting() == 0)) return;
  if (GpsSharesTncPort(z) && !z.gps.GpsOff) HspPoll(z);
  if (z.set.WxDevice != 0 && z.tnc.Port2) FillDeviceBuffer(z);

  z.rx.PositionReady = false;
  z.gps.VtgTaken = false;
  z.rx.UpdateLabel = "Hrd:";
  z.stn.NewStnFlag = false;
  std::string line = ReadTncLine(z, 1.0);
  z.loop.LastLineTime = z.io.clock().Timer();
  if (line.find('\n') != std::string::npos) line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());

  if (z.ui.ScreenPage == Page::Satellites && GpsSharesTncPort(z)) {
    SatelliteLine(z, line);
    return;
  }
  if (line.size() > 2) AddToViewRing(z, line);
  z.loop.PacketCount += 1;
  z.loop.LinesHeard += 1;
  z.gps.PriorFixStation = -1;
  DoRcvPkt(z, std::move(line));

  // Each store below clears PositionReady and replaces NewLine, so the decoder's own result is kept
  // aside and stored last.
  const int decodedRow = z.stn.CurStn;
  const bool decodedReady = z.rx.PositionReady;
  GpsState& g = z.gps;
  // Only a store before it can replace NewLine: without one the decoder's line is stored as it stands.
  const bool storesFirst = g.PriorFixStation >= 0 || g.VtgTaken;
  const std::string decoded = storesFirst ? z.rx.NewLine : std::string();
  if (g.PriorFixStation >= 0) {
    const int row = g.PriorFixStation;
    g.PriorFixStation = -1;
    StoreLine(z, row, g.PriorFixRecord);
  }
  if (g.VtgTaken) {
    const int row = g.LastFixStation;
    g.LastFixStation = -1;
    g.PositionTaken = false;
    g.LastFixTime = 0;
    StoreLine(z, row, g.LastFixRecord);
  }
  if (decodedRow >= 0 && decodedReady) StoreLine(z, decodedRow, storesFirst ? decoded : z.rx.NewLine);
}

void MainTurn(Zorp& z) {
  z.trap.FileMissing = 0;
  const double now = z.io.clock().Timer();
  RunPeriodicSteps(z, TurnPhase::BeforeInput, now);
  if (TncLineWaiting(z)) ReceiveWaitingLines(z);
  z.ui.KeyText.clear();
  if (z.loop.MousePresent) MousePoll(z);
  DispatchKey(z);
  RunPeriodicSteps(z, TurnPhase::AfterKeys, now);
  KeepPortNotice(z);
  if (z.io.WaitsUntilDue()) z.io.DueIn(NextDueIn(z, z.io.clock().Timer()));
  z.io.Idle();
}

namespace {

void Unguarded(Zorp& z, const TrapError& failure) {
  try {
    ErrorTrap(z, failure);
  } catch (const ResumeMainLoop&) {
  }
}

}  // namespace

void MainLoop(Zorp& z) {
  for (;;) {
    try {
      if (z.io.Ending()) throw ProgramEnd{false};
      MainTurn(z);
    } catch (const ResumeMainLoop&) {
      // The diagnostic screen abandoned what was in progress: a fresh turn starts.
    } catch (const TrapError& e) {
      // A failure no step guarded still reaches the one trap; whatever it decides, the step is over.
      Unguarded(z, e);
    } catch (const std::bad_alloc&) {
      Unguarded(z, TrapError{err::OutOfMemory});
    } catch (const std::exception&) {
      Unguarded(z, TrapError{err::Unmapped});
    }
  }
}

}  // namespace zorp
