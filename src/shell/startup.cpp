// Start-up: configuration or set-up, the table's size, the map list, the backup reload, the ports.
#include "shell/startup.h"

#include <cmath>
#include <functional>

#include "base/error_trap.h"
#include "base/page_table.h"
#include "base/settings.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "pages/list_pages.h"
#include "storage/backup.h"
#include "storage/configuration.h"
#include "storage/new_user_setup.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// A failing start-up step ends in the trap like any other; even after the diagnostic screen the
// remaining steps still run, so the station comes up with whatever could be set up.
void Step(Zorp& z, const std::function<void()>& step) {
  try {
    Guard(z, step);
  } catch (const ResumeMainLoop&) {
  }
}

void ClearScreen(Zorp& z) {
  z.ui.ScreenRows = 25;
  z.ui.PageRows = z.ui.ScreenRows - 9;
  Framebuffer& fb = z.io.screen();
  fb.SetMode(z.ui.ScreenRows);
  OpenPage(z, Page::Other);
}

void DiscardKeys(Zorp& z) {
  for (int i = 0; i < 20 && !z.io.keys().InKey().empty(); ++i) {
  }
}

// The proximity alarm measures from the own position numbers: whoever sets the own row sets them.
void RememberOwnPosition(Zorp& z) { ReadPosition(Mid(z.stn.Line(0), 19, 18), z.rep.OwnLat, z.rep.OwnLon); }

// The scenario player's start: the own line as a configuration file with this call would hold it,
// brought up to date as the configuration reader does after reading.
void OwnLineFromOptions(Zorp& z, const StartOptions& options) {
  std::string& own = z.stn.Line(0);
  own = Line80(PadTo(*options.OwnCall, 9) + " @" + z.stn.ZuluStamp +
               (options.OwnText ? *options.OwnText : "0000.00N/00000.00W-"));
  z.tnc.MYCALL = RTrim(Left(own, 9));
  RememberOwnPosition(z);
}

bool OwnPosition(Zorp& z, double& lat, double& lon) {
  ReadPosition(Mid(z.stn.Line(0), 19, 18), lat, lon);
  return lat != 0 || lon != 0;
}

void PrepareOwnRow(Zorp& z) {
  std::string& own = z.stn.Line(0);
  if (z.set.WxDevice) own = Line80(Left(own, 37) + "No WX data");
  if (z.set.GpsDevice || z.set.HSPmode) {
    // No own position until the first fix.
    SetMid(own, 19, "0000.00");
    SetMid(own, 28, "00000.00");
    Step(z, [&] { ShowPositions(z); });
  } else if (z.ui.ScreenPage != Page::Messages) {
    Step(z, [&] { Redraw(z); });
  }
}

// The TNC may still be answering its set-up: those replies are not monitored lines, but what it
// heard meanwhile is, and is decoded first, in the order heard, by the main loop.
void DiscardTncEcho(Zorp& z) {
  if (!z.set.TncPortOn || !z.tnc.Port1) return;
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  while (std::abs(clock.Timer() - start) < 0.02) z.io.Idle();
  TncState& t = z.tnc;
  Step(z, [&] { t.TNCbuffer += t.Port1->Read(t.Port1->Waiting()); });
  KeepHeardLines(z);
}

}  // namespace

void ReadCommandSwitch(StartOptions& options, std::string_view commandLine) {
  const int slash = Instr(commandLine, "/");
  if (slash == 0) return;
  const std::string ext = RTrim(Mid(commandLine, slash + 1, 3));
  if (UCase(ext) == "N") {
    options.ConfigExtension = "ZRP";
    options.NoBackupReload = true;
  } else if (!ext.empty()) {
    options.ConfigExtension = ext;
  }
}

void StartUp(Zorp& z, const StartOptions& options) {
  // The tables have their fixed sizes from construction; the screen starts at 25 rows.
  ClearScreen(z);
  Step(z, [&] { SetupScreenGeometry(z); });

  // Until the trap is installed an illegal function call (a missing pointer driver) is ignored.
  Guard(z, [&] { z.loop.MousePresent = z.io.pointer().Present(); });
  z.trap.Installed = true;

  Step(z, [&] { LoadDefaults(z); });
  DiscardKeys(z);
  for (int r = 0; r <= z.stn.Capacity() + 2; ++r) z.stn.Hist(r).assign(23, ' ');
  bool reload = !options.NoBackupReload;

  UpdateStamps(z);
  if (options.OwnCall) {
    for (const auto& [name, value] : options.Settings) SetSetting(z.set, name, value);
    UpdateStamps(z);  // the settings may move the time zone
    OwnLineFromOptions(z, options);
    // A fresh demo home gets a real configuration file, so the operator can change it in SETUP and
    // the next demo start reads it like any other station's.
    if (options.Demo) {
      z.cfg.FileName = "\\CFIG821." + options.ConfigExtension;
      Step(z, [&] { WriteConfiguration(z); });
    }
  } else {
    ConfigResult read = ConfigResult::Read;
    Step(z, [&] { read = ReadConfiguration(z, "\\CFIG821." + options.ConfigExtension); });
    if (read == ConfigResult::Unreadable) EndForUnreadableConfiguration(z);
    if (read == ConfigResult::Missing) {
      Step(z, [&] { NewUserSetup(z); });
      RememberOwnPosition(z);
    }
    for (const auto& [name, value] : options.Settings) SetSetting(z.set, name, value);
    UpdateStamps(z);
  }
  // The table is sized once its setting is known, before a backup fills it.
  ResizeStationTable(z, StationRowsOf(z.set.StationRows));

  // Without an own position the map list's default map supplies it, and a backup would put the
  // picture of some other place on the screen.
  double ownLat = 0, ownLon = 0;
  const bool placed = OwnPosition(z, ownLat, ownLon);
  if (!placed) reload = false;
  // A station whose set-up was saved before its place was given is still asked for it, as on the
  // start that ran the set-up.
  if (!placed && !options.OwnCall) z.view.AskForQTH = true;
  Step(z, [&] { LoadMapList(z); });
  // The default list maps one country: a station elsewhere gets a list that maps its own place.
  if (placed) Step(z, [&] { FitMapListToPosition(z, ownLat, ownLon); });

  if (reload) Step(z, [&] { ReloadAtStartUp(z); });
  else Step(z, [&] { NoteBackupNotReloaded(z); });

  // Labels start at the range, as after every re-centre, so the first map shows its place names.
  z.view.LabelLevel = z.set.ViewRange;
  PrepareOwnRow(z);

  z.stn.SelectedStn = -1;
  Step(z, [&] { OpenPorts(z); });
  DiscardTncEcho(z);
  ShowSetupKept(z);

  const double now = z.io.clock().Timer();
  z.loop.LastKeyTime = now;
  if (UCase(z.set.ShareMode) == "M") z.loop.ShareTime = now;
}

}  // namespace zorp
