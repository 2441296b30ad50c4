// The two status lines: each field from the settings and devices in force, and their refresh.
#include "pages/status_lines.h"

#include <initializer_list>
#include <string_view>

#include "base/page_table.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "link/tnc_kinds.h"
#include "transmit/tnc_port.h"

namespace zorp {

namespace {

// Any non-zero value counts as on, negative ones included; several settings use -1 or -2 as modes.
bool On(double flag) { return flag != 0; }

// Each field of a status line is the last of its candidates that applies: later candidates name the
// more particular device or mode, so they win over the general ones before them.
struct Candidate {
  bool applies;
  std::string_view text;
};

// Returns base when nothing applies. Every condition is worked out before the call, so a
// candidate's place in the list decides only which text wins.
std::string LastApplying(std::string_view base, std::initializer_list<Candidate> candidates) {
  std::string_view chosen = base;
  for (const Candidate& c : candidates)
    if (c.applies) chosen = c.text;
  return std::string(chosen);
}

std::string DfPortField(const Settings& s) {
  return LastApplying("     ", {{s.DfPortMode == 55, " DFS "}, {s.DfPortMode == 66, " DFj "}});
}

std::string DeviceField(const Zorp& z) {
  const Settings& s = z.set;
  return LastApplying(TncKindOf(s.TNCtype).statusLabel, {{On(s.WxDevice), "| wx  "},
                                                         {s.WxDevice < -3, "| dvs "},
                                                         {On(s.DfDevice), "| DF  "},
                                                         {On(s.GpsSource), "| spm "},
                                                         {s.GpsSource == 99, "| my$ "},
                                                         {On(s.HSPmode), "| hsp "},
                                                         {s.HSPmode == -2, "| esp "},
                                                         {On(s.GpsDevice), "| gps "},
                                                         {On(s.KlynasMode), "|strts"},
                                                         {On(s.OutGgaDevice), "|G-OUT"},
                                                         {On(s.OutNewGga), "|G-ALL"},
                                                         {z.gps.GpsOff, "| OFF "}});
}

// Later tests override earlier ones, so LOCKED hides REDRAW, which hides the ground level, which
// hides the screen saver or baud rate. The replacement texts are all 10 columns wide; a ground
// level of 350 gives "| AGL= 350".
std::string ClockField(const Settings& s) {
  std::string field = On(s.ScreenSaver) ? "| SCRNSVR " : "| " + s.TNCbaud + Right("  " + NumText(s.TimeZone), 4);
  if (On(s.GroundLevel)) field = "| AGL=" + Right("   " + NumText(s.GroundLevel), 4);
  if (On(s.RedrawOn)) field = "| REDRAW  ";
  if (On(s.Locked)) field = "| LOCKED  ";
  return field;
}

std::string MorseField(const Settings& s) { return On(s.WxLog) ? "|LogW" : "|" + NumText(s.CwSpeed) + " "; }

// The sign of GpsSentenceMode picks the sentence, and 0 leaves the field blank. HFgate replaces it
// whether or not a GPS is set.
std::string SentenceField(const Settings& s) {
  std::string field = "|   ";
  if (On(s.GpsDevice) || On(s.GpsSource)) {
    if (s.GpsSentenceMode < 0) field = "|RMC";
    else if (s.GpsSentenceMode > 0) field = "|GGA";
  }
  if (On(s.HFgate)) field = "|GFL";
  return field;
}

std::string PeriodsField(const Settings& s) {
  // Cut from the left, so when the pair is too long the device period at its end survives.
  return "|" + Right(NumText(s.SensorRefreshPeriod) + "/" + NumTrim(s.DevicePeriod), 7);
}

std::string BeepsField(const Settings& s) {
  return LastApplying("|BEEP", {{On(s.Quiet), "|beep"}, {On(s.DgpsMode), "|DGPS"}});
}

std::string AliasField(const Settings& s) {
  // SensorStatusRefresh recognises the device row by the text "|MYA ", so a change here must be
  // made there too.
  return "|MYA " + Left((On(s.HFband) ? s.HFalias : s.VHFalias) + Spaces(7), 5);
}

std::string AlternatesField(const Zorp& z) {
  std::string text;
  // Entries 1 to 3 are used, not 0. Three names of two characters fill the 15 columns exactly;
  // longer ones push the end off.
  for (size_t i = 1; i <= 3; ++i) text += "|" + z.sched.AltNames[i] + Right(NumText(z.sched.AltPercent[i]), 2);
  return Left(text + Spaces(14), 15);
}

std::string MapListField(const Settings& s) { return "|" + Left(s.MapListName + Spaces(2), 4); }

void PrintRow(Zorp& z, int row, const std::string& text) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(row, 1, text, fb.Foreground(), 0);
}

}  // namespace

std::string DeviceStatusText(const Zorp& z) {
  const Settings& s = z.set;
  const std::string line = DfPortField(s) + DeviceField(z) + ClockField(s) + MorseField(s) + SentenceField(s) +
                           (On(s.JunkFilter) ? "| JUNK " : "|filtrs") + PeriodsField(s) + BeepsField(s) +
                           AliasField(s) + AlternatesField(z) + MapListField(s);
  // The full width wipes what the row held before and lets SensorStatusRefresh compare the text
  // with the whole screen row.
  return PadTo(line, 80);
}

// Capital letters mostly stand for a mode that is on and small ones for off.
std::string ModeStatusText(Zorp& z) {
  const Settings& s = z.set;
  if (!On(s.TncPortOn)) {
    // Changes the running state, not just the text: transmitting stays off after the port returns
    // until something enables it again.
    z.loop.TransmitEnabled = false;
  }
  const bool transmitting = z.loop.TransmitEnabled;
  std::string line = transmitting ? " XMT " : " xmt ";
  line += z.gps.QrtMode ? "| QRT " : On(s.LogOn) ? "| LOG " : "| log ";
  line += z.sched.UplinksOn ? "|UP" : "|up";
  line += On(s.CompressedFmt) ? "|CMP" : "|...";
  line += On(s.DeadReckoning) ? "|DR" : "|dr";
  line += On(s.FreqFlag) ? "|FREQ" : z.ui.CwEnabled ? "| CW " : "| cw ";
  // The letters are reversed here: zero means the position filter is on, so it gets the capitals.
  line += On(s.PosFilter) ? "|pfl" : "|PFL";
  // SpecialMode shows only when OtherBcnsFilter is on and neither SpaceMode nor MeteorScatter is;
  // otherwise OTHR takes the field.
  if (!On(s.OtherBcnsFilter) || On(s.SpaceMode) || z.rx.MeteorScatter) line += "| OTHR ";
  else line += On(s.SpecialMode) ? "|*SPCL*" : "| BCNS ";
  line += On(s.TwoPortXmt) ? "| 2*" : "|   ";
  line += On(s.HFband) ? "HF  " : "VHF ";
  line += z.maps.FadeMinutes != 0 ? "|FADE" : "|fade";
  line += "|" + ModeStatusFree(z);
  return PadTo(line, 80);
}

std::string ModeStatusFree(const Zorp& z) {
  // Taking the text from character 2 drops the blank before "ON", or the first character of the
  // port mark when NetMode is not -1.
  return Mid((z.set.NetMode == -1 ? std::string(" ON RIVOZI") : std::string()) + TncPortMark(z) + Spaces(28), 2, 28);
}

void ModeLine(Zorp& z) { PrintRow(z, z.ui.ScreenRows - 1, ModeStatusText(z)); }

void StatusLines(Zorp& z) {
  PrintRow(z, z.ui.ScreenRows - 2, DeviceStatusText(z));
  ModeLine(z);
}

void SensorStatusRefresh(Zorp& z) {
  // The hooked-station box owns these rows while a station is hooked, and list pages put their
  // legends there; only the map shows the status lines.
  if (z.ui.ScreenOff || !MapShown(z) || z.stn.HookedStn >= 0) return;
  // Only a device status line already on screen is brought up to date: a notice or prompt on the
  // row keeps it, and an unchanged line is not printed again (an idle screen stays untouched).
  const int row = z.ui.ScreenRows - 2;
  const std::string shown = z.io.screen().RowText(row);
  if (Instr(shown, "|MYA ") == 0) return;
  const std::string line = DeviceStatusText(z);
  if (shown != line) PrintRow(z, row, line);
}

}  // namespace zorp
