// The FILE menu: load and append, save, order, print, replay, the shell, sharing and a new picture.
#include "storage/file_menu.h"

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "maps/map_view.h"
#include "storage/backup.h"
#include "storage/detail/listing.h"
#include "storage/logs.h"
#include "storage/replay.h"

namespace zorp {

namespace {

void Reload(Zorp& z, char mode) {
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  detail::PrintListing(z, "BAKS\\*.*");
  std::string answer;
  double unused = 0;
  AskLine(z, answer, unused, "Enter file for reload (B for BACKUP or CR for none):");
  if (answer.empty()) return;
  z.ui.FileName = answer == "B" ? std::string("BACKUP.BK") : answer;
  z.store.LoadMode = mode;
  z.trap.FileMissing = 0;
  LoadBackup(z, mode);
  // A file that was not there changed nothing: the listing stays, with the trap's note above it.
  if (z.trap.FileMissing == err::FileNotFound || z.trap.FileMissing == err::PathNotFound) return;
  if (z.ui.ScreenPage != Page::Messages) Redraw(z);
}

void OperatingSystemShell(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  fb.Locate(25, 1);
  fb.Print("To return to ZORP, be sure you are in ZORP directory and type EXIT...");
  // The user's own shell is started directly as the job, never through a command text.
  Guard(z, [&] { z.io.files().Shell(); });
  SetupScreenGeometry(z);
}

void NetworkSharing(Zorp& z) {
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Master, Slave, or None");
  const std::string mode = Left(answer, 1);
  if (mode != "M" && mode != "S") {
    z.set.ShareMode = "";
    return;
  }
  z.set.ShareMode = mode;
  AskLine(z, answer, number, "Path for NETWORK file (example D:)");
  // A real directory of this system keeps its letter case and takes "/" as its separator.
  std::string path = answer.empty() ? std::string() : z.ui.RawLine;
  if (Left(path, 1) == "/") {
    if (Right(path, 1) != "/") path += "/";
  } else {
    path += "\\";
  }
  z.set.SharePath = path;
  number = z.set.SharePeriod;
  AskLine(z, answer, number, "Enter update periodicity in Seconds");
  z.set.SharePeriod = number < 0 ? 0 : number;
  z.loop.ShareTime = z.io.clock().Timer();
}

void NewPicture(Zorp& z) {
  StationTable& t = z.stn;
  // Row 0 is the own station and its beacon: a new picture keeps them.
  for (size_t i = 1; i < t.BeaconList.size(); ++i) t.BeaconList[i].assign(80, ' ');
  t.BlankRows();
  for (std::string& slot : z.msg.TrafList) slot.clear();
  z.msg.TrafPointer = 0;
  t.BeaconCount = t.StnCount = t.TrafficCount = 0;
  z.store.LoadMode = 'L';
  Redraw(z);
}

}  // namespace

void FileMenu(Zorp& z, std::string&) {
  const std::string key =
      MenuChoice(z, "FILE CMDs: Append, DOS, Ethernet, Load, New, OrderLists, Print>, Replay, Save");
  if (key.empty()) return;
  switch (key[0]) {
    case 'A':
    case 'L': Reload(z, key[0]); break;
    case 'D': OperatingSystemShell(z); break;
    case 'E': NetworkSharing(z); break;
    case 'N': NewPicture(z); break;
    case 'O': OrderStations(z); break;
    case 'P': PrintMenu(z); break;
    case 'R': StartReplay(z); break;
    case 'S':
      z.ui.FileName = "BK" + z.stn.LocalStamp + ".BK";
      SaveBackup(z, true);
      break;
    default: break;
  }
}

}  // namespace zorp
