// The SETUP and CONTROLS menus: ports and links, TNC, formats, GPS, DF, modes, logs, table rows.
#include "storage/setup_menus.h"

#include <cctype>
#include <cmath>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "link/link_forms.h"
#include "pages/status_lines.h"
#include "sensors/nmea_in.h"
#include "sensors/nmea_out.h"
#include "sensors/satellite_view.h"
#include "storage/link_questions.h"
#include "storage/new_user_setup.h"
#include "storage/port_questions.h"
#include "transmit/paths.h"
#include "transmit/tnc.h"
#include "transmit/tnc_port.h"

namespace zorp {

namespace {

// A flag that is off becomes on (-1); any other value becomes off.
void Toggle(double& flag) { flag = flag == 0 ? -1 : 0; }

// A prompt-line question for a number; an empty reply leaves value as it is. True when answered.
bool AskNumber(Zorp& z, std::string_view question, double& value) {
  // The number goes straight into value, so a caller that must check a range first passes a copy
  // and stores it afterwards, as the path limit and the transmit sector do.
  std::string answer;
  AskLine(z, answer, value, question);
  return !answer.empty();
}

// A new destination or band needs only the UNPROTO, MYCALL, alias and band commands, not the
// whole INIT file again.
void Reinitialise(Zorp& z) { InitTNC(z, 0); }

// The formats and the game travel in the destination: when it changes, the TNC is told.
void ReinitialiseIfDestinationChanged(Zorp& z) {
  // BuildUNcmd gives the command that fits the settings as they are now, and UNcmd is the one in
  // force. Call this after the settings have changed, or the two compare equal and the TNC is not
  // told.
  if (BuildUNcmd(z) != z.tnc.UNcmd) Reinitialise(z);
}

// How much room the minute-by-minute logs and track histories may take before the oldest go.
void LogSpaceSetting(Zorp& z) {
  Settings& s = z.set;
  const std::string answer =
      Trim(AskText(z, "MB the logs and track histories may take, 0 for no limit [" + NumTrim(s.LogSpace) + "]"));
  // The reply must begin with a digit, so "-5" or a word leaves the limit alone. Fractions are
  // dropped: "250.7" becomes 250.
  if (!answer.empty() && std::isdigit(static_cast<unsigned char>(answer[0]))) s.LogSpace = std::floor(Val(answer));
}

// The ports by name: what the set-up asked, and what COM1:..COM4: stand for.
void CommMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key = MenuChoice(z, CommMenuLine());
  if (key == "T") {
    // A port that is switched off is offered as "NONE", whatever name TNCport still holds, so that
    // Enter leaves it off.
    const std::string was = s.TncPortOn != 0 ? s.TNCport : std::string("NONE");
    const std::string port = AskPortName(z, "TNC port [" + was + "]", was);
    if (port == was) return;
    s.TNCport = port;
    s.TncPortOn = port == "NONE" ? 0 : -1;
    // Without a TNC port transmitting is switched off. Choosing a port again does not switch it
    // back on; that is the Xmt item of the CONTROLS menu.
    if (s.TncPortOn == 0) z.loop.TransmitEnabled = false;
    ReopenPort(z, 1);
  } else if (key == "D") {
    const std::string was = s.DevicePort;
    const std::string port = AskPortName(z, "Device port [" + was + "]", was);
    // A TNC port that is off is passed as an empty name, so the old name in TNCport does not
    // count. The test comes before the one for an unchanged port, so keeping a port that conflicts
    // still brings up the notice.
    const std::string conflict = PortConflict(s.TncPortOn != 0 ? s.TNCport : std::string(), port, PortNamesOf(s));
    if (!conflict.empty()) {
      ShowPromptNotice(z, conflict);
      return;
    }
    if (port == was) return;
    s.DevicePort = port;
    ReopenPort(z, 2);
  } else if (key == "C") {
    // Pointers to the four settings, so an accepted answer is stored at once; COM1 is at index 0.
    std::string* devices[] = {&s.Com1Device, &s.Com2Device, &s.Com3Device, &s.Com4Device};
    for (int n = 1; n <= 4; ++n) {
      std::string answer;
      double unused = 0;
      AskLine(z, answer, unused,
              "COM" + std::to_string(n) + ": stands for (" + WireChoicesText() + ") [" + *devices[n - 1] + "]");
      const std::string typed = Trim(z.ui.RawLine);
      const PortKind kind = KindOfPortName(typed);
      // Enter, a comma or quote, "NONE", a COM name and an unknown name all leave the device as it
      // was and go on to the next number. A COM name is refused because it must stand for a
      // device, not for another COM name.
      if (answer.empty() || typed.find_first_of(",\"") != std::string::npos || kind == PortKind::None ||
          kind == PortKind::Com || kind == PortKind::Unknown)
        continue;
      *devices[n - 1] = typed;
    }
    // Ports named by a COM name open the device it stands for now.
    if (s.TncPortOn != 0 && KindOfPortName(s.TNCport) == PortKind::Com) ReopenPort(z, 1);
    // The ports are reopened whether or not an answer changed a device, after all four questions,
    // so that they see the final settings.
    if (KindOfPortName(s.DevicePort) == PortKind::Com) ReopenPort(z, 2);
  } else {
    // The rest are the link forms' own items.
    for (const LinkForm& f : LinkForms()) {
      // A form takes part only if it has both a menu item and questions of its own. T, D and C are
      // handled above, so a form's item with one of those keys would not be reached. The loop does
      // not stop at a match, so two forms sharing a key would both ask.
      const LinkQuestions* own = LinkQuestionsOf(f.kind);
      if (!f.setupItem.empty() && own && MenuKeys(f.setupItem) == key) own->setupItem(z);
    }
  }
}

void DfMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key = MenuChoice(z, "DF SETUP:   DFSP,  J-dfJr,  MAGvar");
  if (key == "D") {
    // Either key switches off whichever mode is on. With 55 set, J gives 0 first, and only a
    // second J gives 66.
    s.DfPortMode = s.DfPortMode != 0 ? 0 : 55;
  } else if (key == "J") {
    s.DfPortMode = s.DfPortMode != 0 ? 0 : 66;
  } else if (key == "M") {
    double v = s.MagVariation;
    AskNumber(z, "Enter your magnetic variation in degrees (W is -)", v);
    // Rounded down, not towards zero: -3.5 becomes -4 and 3.5 becomes 3.
    s.MagVariation = std::floor(v);
    ShowPromptNotice(z, "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All ZORP is TRUE!");
  }
}

void MeteorScatterSetUp(Zorp& z) {
  z.rx.MeteorScatter = true;
  // The path limit drops to 4 with this mode; NORMALzorp in the FORMATS menu sets it to 27 and
  // ends the mode.
  z.set.PathLimit = 4;
  double unused = 0;
  AskNumber(z, "Enter beam heading", unused);
  AskNumber(z, "Enter transmitter power", unused);
  // The burst carries the own status text: a text given here becomes it.
  const std::string text = AskText(z, "Enter any BText if any");
  // The text fills columns 26 to 80 of the own beacon line (26 + 55 - 1 = 80). The padding blanks
  // what is left of a longer old text, while the columns before it stay untouched.
  if (!text.empty()) SetMid(z.stn.BeaconList[0], 26, PadTo(text, 55));
  AskNumber(z, "Enter XMT duty cycle in percent [" + NumTrim(z.sched.MscatterDuty) + "]", z.sched.MscatterDuty);
  double sector = z.sched.MscatterSector;
  AskNumber(z, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector [" + NumTrim(sector) + "]", sector);
  // The sector changes only for a reply from 1 to 4, and the cast drops a fraction, so 2.9 becomes
  // 2. Anything else keeps the old sector without a message.
  if (sector >= 1 && sector <= 4) z.sched.MscatterSector = static_cast<int>(sector);
  Reinitialise(z);
}

void FormatsMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key = MenuChoice(z, "FORMATS:   Compressed, Grid-in-to, Mscatter,  NORMALzorp,  Space");
  if (key == "C") {
    Toggle(s.CompressedFmt);
  } else if (key == "G") {
    z.sched.GridFmt = !z.sched.GridFmt;
  } else if (key == "S") {
    Toggle(s.SpaceMode);
    // Autospace must not stay on without the space mode. The Autospace item in ModesMenu keeps the
    // same rule by copying SpaceMode.
    if (s.SpaceMode == 0) s.Autospace = 0;
  } else if (key == "N") {
    s.SpaceMode = 0;
    z.rx.MeteorScatter = false;
    s.Autospace = 0;
    s.PathLimit = 27;
  } else if (key == "M") {
    MeteorScatterSetUp(z);
    // MeteorScatterSetUp has already sent the TNC commands, so the comparison below is skipped.
    return;
  }
  ReinitialiseIfDestinationChanged(z);
}

// The time-shared port modes: the GPS is read through the TNC port from now on.
void SharedPortGps(Zorp& z, double hspMode) {
  z.set.HSPmode = hspMode;
  z.set.GpsSource = -1;
  z.set.DevicePeriod = 180;
  z.gps.GpsOff = false;
}

void GpsModesMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key = MenuChoice(z, "GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Klynas, My$, NMEAlog, RMC, SPM");
  if (key.empty()) return;
  switch (key[0]) {
    case 'B': s.GpsSentenceMode = 0; break;
    case 'G': s.GpsSentenceMode = 7; break;
    case 'R': s.GpsSentenceMode = -7; break;
    case 'K': s.KlynasMode = -1; break;
    case 'H': SharedPortGps(z, -1); break;
    case 'E': SharedPortGps(z, -2); break;
    // Passing the present HSPmode back leaves it unchanged; only the GPS source, the device period
    // and the GPS switch are set.
    case 'S': SharedPortGps(z, s.HSPmode); break;
    // Any source other than 99 becomes 99. Choosing the item again gives 0, not the source that
    // was set before.
    case 'M': s.GpsSource = s.GpsSource == 99 ? 0 : 99; break;
    case 'N': ToggleNmeaLog(z); break;
    default: break;
  }
}

// Timesync only raises a flag here and does not set the clock itself. The other items switch a
// setting or call the function that does the work.
void GpsMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
  if (key == "D") Toggle(z.set.DgpsMode);
  else if (key == "O") z.gps.GpsOff = !z.gps.GpsOff;
  else if (key == "P") SatelliteView(z);
  else if (key == "T") z.gps.TimeSyncPending = true;
  else if (key == "W") SendWaypoints(z);
  else if (key == "M") GpsModesMenu(z);
}

void ModesMenu(Zorp& z) {
  Settings& s = z.set;
  // RivOzi is chosen by Z, not by its first capital.
  const std::string key = MenuChoice(z, "MODES:  Autospace, altNet, DX, Master, OutNEWgga, Special, RivOzi", "ANDMOSZ");
  if (key == "A") {
    // Autospace takes the value of SpaceMode when it is switched on, so with the space mode off it
    // stays 0.
    s.Autospace = s.Autospace != 0 ? 0 : s.SpaceMode;
  } else if (key == "N") {
    const std::string address = Trim(AskText(z, "Enter AltNet TO address"));
    // Enter keeps the present address, but the TNC commands are sent again in either case.
    if (!address.empty()) s.AltNetTo = address;
    Reinitialise(z);
  } else if (key == "D") {
    ShowPromptNotice(z, "DX mode has been removed to its own program, ZORPfar.exe");
  } else if (key == "M") {
    // NetMode takes the values 0, 1 and -1 here. Master changes only between 0 and 1 and leaves -1
    // alone; RivOzi turns any value other than 0 into 0. So to go from one mode to the other, the
    // first is switched off and then the second chosen.
    if (s.NetMode == 0) s.NetMode = 1;
    else if (s.NetMode == 1) s.NetMode = 0;
  } else if (key == "O") {
    // The item does nothing unless an output device for GGA is set.
    if (s.OutGgaDevice != 0) Toggle(s.OutNewGga);
  } else if (key == "S") {
    Toggle(s.SpecialMode);
    // Switching the special mode on also switches this filter on. Switching it off leaves the
    // filter as it is.
    if (s.SpecialMode != 0) s.OtherBcnsFilter = -1;
    Reinitialise(z);
    StatusLines(z);
  } else if (key == "Z") {
    s.NetMode = s.NetMode == 0 ? -1 : 0;
  }
}

// A typed offset is the operator's and stays; "S" gives the offset back to the system's zone.
void ZoneQuestion(Zorp& z) {
  Settings& s = z.set;
  std::string answer;
  // The number is read into a copy, so the reply "S" cannot disturb TimeZone; it is stored only
  // for a typed offset.
  double zone = s.TimeZone;
  AskLine(z, answer, zone, "Enter new time zone (-5 = EST, S = the system's zone)");
  if (answer == "S") {
    s.FollowSystemZone = -1;
    UpdateStamps(z);
  } else if (!answer.empty()) {
    s.TimeZone = zone;
    s.FollowSystemZone = 0;
  }
}

void OtherMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key =
      MenuChoice(z, "OTHER:  AvgGndLvl, Beeps, DailySave,  EGA, Game, Lock, Redraw, ScrnSavr, Table rows, Zone");
  if (key.empty()) return;
  switch (key[0]) {
    case 'A': AskNumber(z, "Enter your average ground level above sea level in Feet", s.GroundLevel); break;
    case 'B': Toggle(s.Quiet); break;
    case 'D': Toggle(s.DailySave); break;
    case 'E':
      // The display here is a window of fixed geometry: there is no other mode to try.
      ShowPromptNotice(z, "This display has one mode (640x350, 25 or 43 lines): nothing to try.");
      break;
    case 'G':
      z.rx.GameMode = !z.rx.GameMode;
      // A game starts with both moves at 0; leaving the game mode does not clear them.
      if (z.rx.GameMode) z.rx.MyMove = z.rx.HisMove = 0;
      ReinitialiseIfDestinationChanged(z);
      break;
    case 'L': Toggle(s.Locked); break;
    case 'R':
      Toggle(s.RedrawOn);
      // The period is asked only when redrawing has just been switched on, and Enter keeps the old
      // one.
      if (s.RedrawOn != 0) AskNumber(z, "Enter Re-draw period in seconds", s.RedrawPeriod);
      break;
    case 'S': Toggle(s.ScreenSaver); break;
    case 'T': {
      double rows = StationRowsOf(s.StationRows);
      const std::string question = "Station table rows, the own among them (" + std::to_string(MinStationRows) + "-" +
                                   std::to_string(MaxStationRows) + ") [" + NumTrim(rows) + "]";
      // Enter leaves the table alone, so it is not resized for nothing.
      if (!AskNumber(z, question, rows)) break;
      // The reply goes through StationRowsOf before it is stored, and the table is then resized
      // from the stored value, so that the setting and the table agree.
      s.StationRows = StationRowsOf(rows);
      ResizeStationTable(z, static_cast<int>(s.StationRows));
      break;
    }
    case 'Z': ZoneQuestion(z); break;
    default: break;
  }
}

void BandsMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key = MenuChoice(z, "BANDS:  2PORT,  HF,  VHF");
  if (key == "H" || key == "V") {
    // The band is set before BandChangePath runs, so that it finds the new one. Choosing the band
    // already in use runs it again.
    s.HFband = key == "H" ? -1 : 0;
    BandChangePath(z);
  } else if (key == "2") {
    Toggle(s.TwoPortXmt);
    StatusLines(z);
  }
}

void CwMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "CW COMMANDS:  Enable,  Disable,   Setspeed, Test");
  if (key == "E") z.ui.CwEnabled = true;
  else if (key == "D") z.ui.CwEnabled = false;
  else if (key == "T") SendMorse(z, "test de " + z.tnc.MYCALL);
  else if (key == "S") AskNumber(z, "Speed in WPM", z.set.CwSpeed);
}

void FiltersMenu(Zorp& z) {
  Settings& s = z.set;
  const std::string key = MenuChoice(z, "FILTERS:  Fade-gray, HFgate, Junk, Limit, PosFltr, Other/BCNS");
  if (key == "F") {
    double minutes = z.maps.FadeMinutes;
    AskNumber(z, "Enter Fade time (120 minutes is standard) [" + NumTrim(minutes) + "]", minutes);
    z.maps.FadeMinutes = minutes;
    // The fade time counts from now whenever it is not 0, even if Enter kept the old number of
    // minutes.
    if (minutes != 0) z.maps.FadeLoadTime = z.io.clock().Timer();
  } else if (key == "H") {
    Toggle(s.HFgate);
    StatusLines(z);
  } else if (key == "J") {
    Toggle(s.JunkFilter);
    if (s.JunkFilter != 0)
      ShowPromptNotice(z, "The JUNK filter will slow packet processing.  May be a problem on slow PC's...");
  } else if (key == "L") {
    double limit = s.PathLimit;
    AskNumber(z, "LIMIT Digi Path length (4 to 62) [" + NumTrim(limit) + "]", limit);
    // A limit outside 4 to 62 is ignored without a message: a reply of 70 keeps the old limit.
    if (limit >= 4 && limit <= 62) s.PathLimit = limit;
  } else if (key == "O") {
    Toggle(s.OtherBcnsFilter);
  } else if (key == "P") {
    Toggle(s.PosFilter);
  }
}

}  // namespace

std::string SetupMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "SETUP:  Comm>, DF>, Formats>, GPS>, Logs, Modes>, Other>, POSrate, SAVE, TNC");
  if (key.empty()) return {};
  switch (key[0]) {
    case 'C': CommMenu(z); break;
    case 'D': DfMenu(z); break;
    case 'F': FormatsMenu(z); break;
    case 'G': GpsMenu(z); break;
    case 'L': LogSpaceSetting(z); break;
    case 'M': ModesMenu(z); break;
    case 'O': OtherMenu(z); break;
    case 'P': AskPeriods(z); break;
    // Nothing is written here; the caller does the saving when it gets this text.
    case 'S': return "SAVE";
    // This item passes 999, where Reinitialise passes 0 for the short set of commands.
    case 'T': InitTNC(z, 999); break;  // asks which INIT file
    default: return {};
  }
  // Reached after every item but SAVE, also when the operator left the submenu without choosing
  // anything.
  return "DoPos";
}

std::string ControlsMenu(Zorp& z) {
  StatusLines(z);
  const std::string key = MenuChoice(z, "CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks");
  if (key.empty()) return {};
  Settings& s = z.set;
  switch (key[0]) {
    case 'B': BandsMenu(z); break;
    case 'C': CwMenu(z); break;
    case 'D': Toggle(s.DeadReckoning); break;
    case 'F': FiltersMenu(z); break;
    case 'L': Toggle(s.LogOn); break;
    case 'M': Toggle(s.UseKm); break;
    case 'U': z.sched.UplinksOn = !z.sched.UplinksOn; break;
    case 'X':
      z.loop.TransmitEnabled = !z.loop.TransmitEnabled;
      // Stopping transmission also clears MinimizeTime; starting it again does not bring the old
      // value back.
      if (!z.loop.TransmitEnabled) z.loop.MinimizeTime = 0;
      break;
    default: break;
  }
  // The item's work is already done when its key is returned, so a caller that toggled the setting
  // again would undo it.
  return key;
}

}  // namespace zorp
