// Opening the ports, putting the TNC into the state the system expects, keeping it there, and giving
// it back to the operator at quit.
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "link/tnc_kinds.h"
#include "transmit/detail/tnc_write.h"
#include "transmit/tnc.h"
#include "transmit/tnc_port.h"

namespace zorp {

namespace {

bool OnHf(const Zorp& z) { return z.set.HFband != 0; }
bool IsAea(const Zorp& z) { return TncKindOf(z.set.TNCtype).aeaCommands; }

void ShowBottomRow(Zorp& z, std::string_view text) {
  if (z.ui.ScreenOff) return;
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo(text, 80), fb.Foreground(), 0);
}

// Sends every line of a command file that is not a comment ("*" first). A missing file is the trap's
// "NotFnd" note; the sequence goes on without it.
void SendCommandFile(Zorp& z, TextFile& file, bool showLines) {
  Guard(z, [&] {
    while (!file.Eof()) {
      std::string line = file.LineInput();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (Left(line, 1) == "*") continue;
      TncCommand(z, line);
      if (showLines) ShowBottomRow(z, line);
    }
  });
}

void SendInitFile(Zorp& z, int fileMode) {
  std::string name = "SYSTEM\\Init" + std::string(TncKindOf(z.set.TNCtype).initSuffix) + ".TNC";
  if (fileMode > 99) {
    std::string answer;
    double unused = 0;
    AskLine(z, answer, unused, "Enter INIT file if not " + name);
    if (!answer.empty()) name = Trim(z.ui.RawLine);
  }
  z.ui.FileName = name;
  std::unique_ptr<TextFile> file;
  Guard(z, [&] { file = z.io.files().Open(name, TextFile::Mode::Input); });
  if (!file) return;
  SendCommandFile(z, *file, true);
  Guard(z, [&] { file->Close(); });
}

void BandCommands(Zorp& z) {
  const double dual = z.set.DualPort;
  if (OnHf(z)) {
    if (dual == 1) TncCommand(z, "~a");
    if (dual == 2) {
      TncCommand(z, "|0");
    } else if (IsAea(z)) {
      TncCommand(z, "HBAUD 300");
      TncCommand(z, "VHF off");
    }
    TncCommand(z, "MAX 1");
    TncCommand(z, "AX25 off");
  } else {
    if (dual != 0) TncCommand(z, "|A");
    if (dual != 2 && IsAea(z)) {
      TncCommand(z, "HBAUD 1200");
      TncCommand(z, "VHF on");
    }
  }
}

// The End key returns to the view the station had when its TNC was last set up.
void RecordStartView(Zorp& z) { z.view.StartView = SavedView{z.set.ViewLat, z.set.ViewLon, z.set.ViewRange}; }

bool ShortFormatOn(const Zorp& z) { return z.set.SpaceMode != 0 || z.sched.GridFmt || z.rx.MeteorScatter; }

}  // namespace

std::string TncAlias(const Zorp& z) {
  if (z.set.DualPort != 0) return z.set.HFalias + "/" + z.set.VHFalias;
  return OnHf(z) ? z.set.HFalias : z.set.VHFalias;
}

std::string MaidenheadLocator(double latitude, double longitude) {
  const double east = -longitude;
  if (!(std::abs(latitude) < 90) || !(std::abs(east) < 180)) return "";
  const double x = east + 180, y = latitude + 90;
  auto letter = [](char base, double v) { return static_cast<char>(base + static_cast<int>(std::floor(v))); };
  std::string grid;
  grid += letter('A', x / 20);
  grid += letter('A', y / 10);
  grid += letter('0', std::fmod(x, 20) / 2);
  grid += letter('0', std::fmod(y, 10));
  grid += letter('A', std::fmod(x, 2) * 12);
  grid += letter('A', std::fmod(y, 1) * 24);
  return grid;
}

std::string BuildUNcmd(Zorp& z) {
  std::string cmd = "UN ZRP830";
  if (z.set.SpecialMode != 0) cmd = "UN SPCL";
  if (!z.set.AltNetTo.empty()) cmd = "UN " + z.set.AltNetTo;
  if (ShortFormatOn(z)) {
    double lat = 0, lon = 0;
    ReadPosition(Mid(z.stn.Line(0), 19, 18), lat, lon);
    const std::string grid = MaidenheadLocator(lat, lon);
    if (!grid.empty()) cmd = "UN " + grid;
  }
  if (z.rx.GameMode) cmd = "UN GAME";
  return cmd;
}

void OpenPorts(Zorp& z) {
  TncState& t = z.tnc;
  RecordStartView(z);  // also without a TNC to set up
  if (z.set.TncPortOn != 0) {
    t.Port1 = HoldPort(z, 1, z.set.TNCport, z.set.TNCbaud);
    if (t.Port1) {
      if (z.set.HSPmode != 0) {
        // The shared port starts on the TNC.
        t.Port1->SetDtr(true);
        t.Port1->SetRts(true);
        t.HspOnGps = false;
      }
      InitTNC(z, 1);
    }
  }
  const bool gpsOnDevicePort = z.set.GpsDevice != 0 && z.set.HSPmode == 0;
  if (gpsOnDevicePort || z.set.WxDevice != 0 || z.set.DfDevice != 0 || z.set.OutGgaDevice != 0)
    t.Port2 = HoldPort(z, 2, z.set.DevicePort, z.set.DeviceBaud);

  const double now = z.io.clock().Timer();
  z.sched.StatusDue = now + 8;
  z.sched.PosDue = now + 2;
  t.HspReturn = now - z.set.SensorRefreshPeriod + 5;
  t.HspStart = std::min(t.HspStart, t.HspReturn);  // the port is on the TNC: no switch to the GPS after it
}

void InitTNC(Zorp& z, int fileMode) {
  RecordStartView(z);
  TncState& t = z.tnc;
  if (z.set.NetMode == -1) {  // a station computer on the port, no TNC
    t.InitDue = false;
    return;
  }
  detail::CommandSequence sequence(z);
  detail::TakeSharedPort(z);
  // A TNC whose port does not work now is set up once it does: the conversation would go nowhere.
  t.InitDue = t.Port1 && !t.Port1->Alive();
  if (t.InitDue) {
    ShowSlot(z, Slot::Top, "TNC port not open");
    return;
  }
  ShowSlot(z, Slot::Top, "* Initializing TNC *");
  t.UNcmd = BuildUNcmd(z);
  detail::WriteTnc(z, "\x03\x03\x03");
  TncPause(z, 1.1);
  if (fileMode != 0) SendInitFile(z, fileMode);
  TncCommand(z, t.UNcmd + t.PathInTNC);
  TncCommand(z, "MYCALL " + OwnCall(z));
  BandCommands(z);
  if (z.rx.MeteorScatter) TncCommand(z, "FULL ON");
  TncCommand(z, "MYA " + TncAlias(z));
  TncCommand(z, "conv");
  ShowSlot(z, Slot::Top, t.InitDue ? "TNC port not open" : "");
  t.LastTxTime = z.io.clock().Timer() - 3.5;
}

void RefreshTNC(Zorp& z) {
  TncState& t = z.tnc;
  if (z.set.NetMode == -1 || !t.Port1) return;
  detail::CommandSequence sequence(z);
  detail::TakeSharedPort(z);
  detail::WriteTnc(z, "\x03");
  TncPause(z, 0.1);
  std::string reply = ReadTncLine(z, 1);
  if (reply.empty()) {
    detail::WriteTnc(z, "\r");
    TncPause(z, 0.05);
    reply = ReadTncLine(z, 1);
  }
  if (!RTrim(reply).ends_with("cmd:")) ShowSlot(z, Slot::Top, "TNC not responding ");

  TncCommand(z, "MYCALL " + OwnCall(z));
  ReadTncLine(z, 1);
  TncCommand(z, "D");
  ReadTncLine(z, 1);
  // The TNC's own beacon keeps reporting the station, and when it was last active, should the
  // system stop.
  const std::string position = RTrim(Mid(z.stn.Line(0), 19, 19));
  detail::WriteTnc(z, "BT !" + position + "ZORP QRT @" + z.stn.ZuluStamp + "\r");
  TncPause(z, 0.1);
  ReadTncLine(z, 1);
  detail::WriteTnc(z, t.UNcmd + z.set.UNPROTOpath + "\r");
  TncPause(z, 0.1);
  t.PathInTNC = z.set.UNPROTOpath;
  TncCommand(z, "conv");
}

void RestoreTNC(Zorp& z, char quitKey, TextFile* restoreFile) {
  // With no TNC (or a station computer on the port) there is nothing to give back.
  if (z.set.TncPortOn == 0 || !z.tnc.Port1 || z.set.NetMode == -1) {
    if (restoreFile) Guard(z, [&] { restoreFile->Close(); });
    return;
  }
  detail::CommandSequence sequence(z);
  Framebuffer& fb = z.io.screen();
  const int rows = z.ui.ScreenRows;
  detail::WriteTnc(z, "\x03");
  TncPause(z, 0.1);
  fb.Cls();
  // The quit command's note that the restore file is missing would be lost with the screen.
  if (!restoreFile) fb.TextAt(rows - 4, 2, "File " + z.ui.FileName + " not found!...", fb.Foreground(), 0);
  fb.TextAt(3, 1, " ZORP will enable your TNC BText, with your position every 30 minutes (180)...", fb.Foreground(), 0);

  double minutes = 30;
  if (quitKey == 'Q') {
    std::string answer;
    AskLine(z, answer, minutes, "To SILENCE your BText, enter 0.  Or enter a new value [30]");
  }
  // The question uses the prompt row, which is where the save notice goes.
  fb.TextAt(rows - 2, 2, " SAVING " + std::string(quitKey == 'Q' ? "BACKUP.BK" : "BAKS\\BACKUP.BK"), fb.Foreground(),
            0);
  // The TNC counts the beacon interval in 10-s units, except the kinds that count minutes and the
  // dual-band KAM.
  double every = std::max(0.0, minutes);
  if (!TncKindOf(z.set.TNCtype).beaconInMinutes && z.set.DualPort != 1) every *= 6;
  every = std::round(every);
  TncCommand(z, "B E" + NumText(every) + " ");
  if (OnHf(z) && Instr(z.set.UNPROTOpath, "GATE") > 0) TncCommand(z, "UN ZORP VIA RELAY");

  fb.TextAt(5, 1, "Wait while using RESTORE.TNC to restore TNC parameters...", fb.Foreground(), 0);
  if (restoreFile) SendCommandFile(z, *restoreFile, false);
  detail::WriteTnc(z, std::string(IsAea(z) ? "ALFD ON" : "AUTOLF ON") + "\r");

  static const char* const kModified[] = {
      " ZORP  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
      " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
      " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
      " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. ",
  };
  for (int i = 0; i < 4; ++i) fb.TextAt(7 + i, 1, kModified[i], fb.Foreground(), 0);
  if (restoreFile) Guard(z, [&] { restoreFile->Close(); });
}

}  // namespace zorp
