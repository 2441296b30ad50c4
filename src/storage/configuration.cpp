// The configuration file: its classic lines and the later Name=value ones, read, checked and written.
#include "storage/configuration.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "pages/status_lines.h"
#include "platform/text_files.h"
#include "storage/detail/record_items.h"
#include "storage/detail/text_check.h"
#include "storage/setup_save.h"

namespace zorp {

namespace {

using Ref = std::variant<double*, std::string*>;

// Far beyond any line the program writes (the longest are texts of a few hundred characters): a
// longer one is a file that is no configuration.
constexpr size_t kLongestConfigLine = 4096;

enum class LineKind {
  OwnLine,      // row 0 of the station table, trailing blanks removed
  Beacon,       // row 0 of the beacon list, trailing blanks removed
  MapList,      // "MAPLIST." + the list name; only the part after the first "." is read
  MaxPeriod,    // the number in print form, then ", Maximum seconds between packets"
  Text,         // one text as it stands
  TrimmedText,  // one text, trailing blanks removed (the named paths)
  Placeholder,  // a fixed text, ignored on reading
  Record,       // comma-separated items
};

struct ConfigLine {
  LineKind kind;
  std::vector<Ref> items;  // the record's items, or the one text of a text line
  const char* fixed = "";  // the placeholder's text
};

// The 61 lines of the file, in order, bound to the state they carry.
std::vector<ConfigLine> Layout(Zorp& z) {
  Settings& s = z.set;
  ConfigState& c = z.cfg;
  auto rec = [](std::vector<Ref> items) { return ConfigLine{LineKind::Record, std::move(items)}; };
  std::vector<ConfigLine> lines = {
      {LineKind::OwnLine, {}},
      {LineKind::Beacon, {}},
      {LineKind::MapList, {&s.MapListName}},
      rec({&s.TNCport, &s.PortLabel}),
      rec({&s.TNCtype, &s.DualPort}),
      rec({&s.TncPortOn, &s.TNCbaud, &s.HFalias}),
      rec({&s.ViewLat, &s.ViewLon, &s.ViewRange}),
      {LineKind::MaxPeriod, {&s.MaxPeriod}},
      {LineKind::Text, {&s.UNPROTOpath}},
      rec({&c.Reserved10, &s.HFband}),
      rec({&s.GpsDevice, &s.DevicePort}),
      rec({&s.GpsSource, &s.HSPmode, &s.DeviceBaud}),
      rec({&s.WxDevice, &s.RainUnits, &s.WxLog}),
      rec({&s.DfDevice, &s.DfPortMode}),
      rec({&s.KlynasMode, &s.OutGgaDevice}),
      rec({&s.Autospace, &s.SpaceMode}),
      rec({&s.SensorRefreshPeriod, &s.DevicePeriod}),
      rec({&s.DgpsMode, &c.Spare18}),
      rec({&c.Reserved19[0], &c.Reserved19[1], &c.Reserved19[2], &c.Reserved19[3], &c.Reserved19[4]}),
      rec({&s.TimeZone, &s.ClockIsUtc, &s.OtherBcnsFilter}),
      rec({&s.Quiet, &s.ScreenSaver}),
      rec({&s.HeaderBlankStop, &s.CwSpeed, &s.LogOn}),
      rec({&s.FreqFlag, &s.CompressedFmt}),
      rec({&s.RedrawPeriod, &s.MagVariation, &s.GroundLevel}),
      rec({&s.HighTempAlarm, &s.LowTempAlarm, &s.RainAlarm, &s.WindAlarm, &s.UseKm, &s.AlarmRange}),
      rec({&s.VHFalias, &s.ScreenLines, &s.AltNetTo}),
      rec({&s.Locked, &s.RedrawOn, &s.CallFormat, &s.JustWx}),
      rec({&s.NetMode, &s.SharePeriod, &s.SharePath}),
      rec({&s.OffsetEW, &s.OffsetNS}),
      rec({&s.ShareMode, &s.OutNewGga, &s.DeadReckoning, &s.JunkFilter, &s.TwoPortXmt, &s.HFgate}),
      rec({&s.GpsSentenceMode, &s.PrintMask}),
      {LineKind::Text, {&s.OwnerInfo}},
      {LineKind::Text, {&s.BltnGroups}},
      {LineKind::Text, {&s.MsgGroups}},
      rec({&s.SpecialMode, &c.Spare35, &s.PathLimit}),
      rec({&s.MapAutoMode, &s.FeatureColour, &s.MapForeColour, &s.MapBackColour, &c.Spare36[0], &c.Spare36[1],
           &c.Spare36[2]}),
      {LineKind::Placeholder, {}, "Avail1"},
      {LineKind::Placeholder, {}, "Avail2"},
  };
  for (std::string& path : z.sched.NamedPaths) lines.push_back({LineKind::TrimmedText, {&path}});
  for (size_t k = 0; k < z.sched.AltNames.size(); ++k)
    lines.push_back(rec({&z.sched.AltNames[k], &z.sched.AltPercent[k]}));
  for (int k = 3; k <= 9; ++k) {
    SavedView& v = z.view.Preset[static_cast<size_t>(k)];
    lines.push_back(rec({&v.Lat, &v.Lon, &v.Range}));
  }
  return lines;
}

void Assign(const Ref& ref, const std::string& text) {
  if (auto num = std::get_if<double*>(&ref)) **num = Val(text);
  else *std::get<std::string*>(ref) = text;
}

std::string ItemText(const Ref& ref) {
  if (auto num = std::get_if<double*>(&ref)) return detail::NumberItem(**num);
  return detail::QuotedItem(*std::get<std::string*>(ref));
}

// The classic print form when it holds the value exactly, else the exact shortest form with the
// same leading blank or "-".
std::string PrintedNumber(double x) {
  const std::string classic = NumText(x);
  if (Val(classic) == x) return classic + " ";
  return (x < 0 ? "-" : " ") + detail::NumberItem(std::abs(x)) + " ";
}

void ReadLine(Zorp& z, const ConfigLine& entry, const std::string& line) {
  switch (entry.kind) {
    case LineKind::OwnLine: z.stn.Line(0) = Line80(line); break;
    case LineKind::Beacon: z.stn.BeaconList[0] = Line80(line); break;
    case LineKind::MapList: {
      const int dot = Instr(line, ".");
      *std::get<std::string*>(entry.items[0]) = dot ? Mid(line, dot + 1) : line;
      break;
    }
    case LineKind::MaxPeriod: *std::get<double*>(entry.items[0]) = Val(line); break;
    case LineKind::Text: *std::get<std::string*>(entry.items[0]) = line; break;
    case LineKind::TrimmedText: {
      const std::string text = RTrim(line);
      *std::get<std::string*>(entry.items[0]) = text.empty() ? "*" : text;
      break;
    }
    case LineKind::Placeholder: break;
    case LineKind::Record: {
      const std::vector<std::string> items = detail::SplitItems(line);
      const size_t n = std::min(items.size(), entry.items.size());
      for (size_t i = 0; i < n; ++i) Assign(entry.items[i], items[i]);
      // A record that lost items is where the file breaks: what follows keeps its defaults.
      if (items.size() < entry.items.size()) throw TrapError{err::PastEnd, "short record line"};
      break;
    }
  }
}

std::string WrittenLine(Zorp& z, const ConfigLine& entry) {
  switch (entry.kind) {
    case LineKind::OwnLine: return RTrim(detail::LineText(z.stn.Line(0)));
    case LineKind::Beacon: return RTrim(detail::LineText(z.stn.BeaconList[0]));
    case LineKind::MapList: return "MAPLIST." + detail::LineText(*std::get<std::string*>(entry.items[0]));
    case LineKind::MaxPeriod:
      return PrintedNumber(*std::get<double*>(entry.items[0])) + ", Maximum seconds between packets";
    case LineKind::Text: return detail::LineText(*std::get<std::string*>(entry.items[0]));
    case LineKind::TrimmedText: return RTrim(detail::LineText(*std::get<std::string*>(entry.items[0])));
    case LineKind::Placeholder: return entry.fixed;
    case LineKind::Record: {
      std::string out;
      for (size_t i = 0; i < entry.items.size(); ++i) out += (i ? "," : "") + ItemText(entry.items[i]);
      return out;
    }
  }
  return {};
}

// Settings of this system that the 61 classic lines do not carry follow them as "Name=value" lines,
// which a reader of the classic layout never gets to: those the catalogue places there, in its order.
std::vector<const SettingDef*> LaterSettings() {
  std::vector<const SettingDef*> later;
  for (const SettingDef& d : SettingCatalogue())
    if (d.laterLine > 0) later.push_back(&d);
  std::sort(later.begin(), later.end(),
            [](const SettingDef* a, const SettingDef* b) { return a->laterLine < b->laterLine; });
  return later;
}

void ReadLaterLines(Zorp& z, TextFile& f) {
  // A file without the line is one that sets its own offset: the offset stays as it says.
  z.set.FollowSystemZone = 0;
  z.cfg.LaterLines.clear();
  while (!f.Eof()) {
    std::string line = f.LineInput();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const int eq = Instr(line, "=");
    const std::string name = eq > 1 ? Left(line, eq - 1) : std::string();
    bool known = false;
    for (const SettingDef* later : LaterSettings()) known = known || name == later->name;
    if (known) SetSetting(z.set, name, Mid(line, eq + 1));
    else if (!line.empty()) z.cfg.LaterLines.push_back(line);
  }
}

void WriteLaterLines(Zorp& z, TextFile& f) {
  for (const SettingDef* later : LaterSettings())
    f.PrintLine(std::string(later->name) + "=" + detail::LineText(SettingText(z.set, later->name)));
  for (const std::string& line : z.cfg.LaterLines) f.PrintLine(line);
}

// DOS ignores trailing blanks in a name; a two-letter extension is held as "WX " but names the same
// file as "/WX" on the command line.
std::string DiskName(const std::string& name) { return RTrim(name); }

// The characters the command line accepts in an extension; anything else could turn the name into a
// directory, a drive or a pattern, or name a file no "/XXX" switch can choose.
bool BadExtensionChar(char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-'; }

}  // namespace

void LoadDefaults(Zorp& z) {
  ApplyDefaults(z.set);
  z.cfg = ConfigState{};
  const SchedState fresh;
  z.sched.NamedPaths = fresh.NamedPaths;
  z.sched.AltNames = fresh.AltNames;
  z.sched.AltPercent = fresh.AltPercent;
  z.io.files().SetPrinterTarget(z.set.PrinterTarget);
  z.ui.FileName = "SYSTEM\\CHARS.SYS";
  // Without the table the overlay characters are simply not drawn; that is recorded, not announced.
  if (!z.io.files().Exists(z.ui.FileName)) {
    z.trap.FileMissing = err::FileNotFound;
    return;
  }
  std::unique_ptr<TextFile> f;
  if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Input); }) || !f) return;
  // A short table keeps the shapes it has; the rest stay empty.
  Guard(z, [&] {
    for (std::string& shape : z.cfg.CharShapes) shape = f->LineInput();
  });
  f->Close();
}

ConfigResult ReadConfiguration(Zorp& z, const std::string& fileName) {
  z.cfg.FileName = fileName;
  Files& files = z.io.files();
  if (!files.Exists(DiskName(fileName))) return ConfigResult::Missing;
  z.ui.FileName = fileName;
  z.cfg.Unreadable.clear();
  // Read whole and looked at before a line of it is taken: a run that took the defaults for a file it
  // could not read would write them over it at the next SETUP-SAVE.
  std::string text;
  try {
    std::unique_ptr<TextFile> raw = files.Open(DiskName(fileName), TextFile::Mode::Input);
    text = raw->ReadAll();
    raw->Close();
  } catch (const TrapError& e) {
    z.cfg.Unreadable = e.reason.empty() ? e.detail : e.reason;
    return ConfigResult::Unreadable;
  }
  if (const std::string why = detail::WhyNotText(text, kLongestConfigLine); !why.empty()) {
    z.cfg.Unreadable = "not a configuration file, " + why + ": " + files.Resolve(DiskName(fileName), false);
    return ConfigResult::Unreadable;
  }
  std::unique_ptr<TextFile> f = InputFromText(std::move(text));
  const std::vector<ConfigLine> layout = Layout(z);
  const bool whole = Guard(z, [&] {
    for (const ConfigLine& entry : layout) ReadLine(z, entry, f->LineInput());
  });
  if (whole) Guard(z, [&] { ReadLaterLines(z, *f); });
  else z.set.FollowSystemZone = 0;
  f->Close();

  if (std::abs(z.set.OffsetEW) > 2000) z.set.OffsetEW = 0;
  if (std::abs(z.set.OffsetNS) > 2000) z.set.OffsetNS = 0;

  UpdateStamps(z);  // the time zone just read decides the own line's time
  std::string& own = z.stn.Line(0);
  SetMid(own, 11, "@" + z.stn.ZuluStamp);
  z.tnc.MYCALL = RTrim(Left(own, 9));
  ReadPosition(Mid(own, 19, 18), z.rep.OwnLat, z.rep.OwnLon);
  z.io.files().SetPrinterTarget(z.set.PrinterTarget);
  return ConfigResult::Read;
}

void EndForUnreadableConfiguration(Zorp& z) {
  const std::string why =
      "cannot read the configuration " + RTrim(z.cfg.FileName) + " (" + z.cfg.Unreadable + "); it is left as it is";
  Framebuffer& fb = z.io.screen();
  fb.Locate(12, 1);
  fb.Print("***", true);
  fb.Print("The configuration " + RTrim(z.cfg.FileName) + " cannot be read:", true);
  fb.Print(z.cfg.Unreadable, true);
  fb.Print("Put it right (or move it away for a new set-up) and start again.  Hit ENTER to end", true);
  try {
    WaitForLine(z);
  } catch (const ProgramEnd&) {
  }
  throw ProgramEnd{false, why};
}

void WriteConfiguration(Zorp& z) {
  z.ui.FileName = z.cfg.FileName;
  // A feed's login may carry the operator's passcode, which the server needs at every connect.
  bool carriesSecret = false;
  for (const SettingDef& d : SettingCatalogue())
    carriesSecret = carriesSecret || (d.secret && !Trim(SettingText(z.set, d.name)).empty());
  const TextFile::Mode mode = carriesSecret ? TextFile::Mode::PrivateOutput : TextFile::Mode::Output;
  std::unique_ptr<TextFile> f = z.io.files().Open(DiskName(z.cfg.FileName), mode);
  for (const ConfigLine& entry : Layout(z)) f->PrintLine(WrittenLine(z, entry));
  WriteLaterLines(z, *f);
  f->Close();
  z.view.StartView = SavedView{z.set.ViewLat, z.set.ViewLon, z.set.ViewRange};
}

void ChooseConfigExtension(Zorp& z) {
  // Above the prompt row, so the explanation stays readable while the answer is typed.
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows - 4, 1,
            PadTo(" You may specify a 3 char extension to your CFIG filename so that when you", 80), fb.Foreground());
  fb.TextAt(z.ui.ScreenRows - 3, 1,
            PadTo(" invoke ZORP from DOS, you can use a /XXX switch to choose your CFIG file.", 80), fb.Foreground());
  std::string answer;
  double unused = 0;
  AskLine(z, answer, unused, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (ZRP)");
  std::string reply = answer.empty() ? std::string("ZRP") : z.ui.RawLine;
  if (Left(reply, 1) == "/") reply = Mid(reply, 2);
  std::string kept;
  for (char c : reply)
    if (!BadExtensionChar(c)) kept += c;
  if (Trim(kept).empty()) kept = "ZRP";
  std::string& name = z.cfg.FileName;
  const int dot = Instr(name, ".");
  const std::string stem = dot ? Left(name, dot) : name + ".";
  name = stem + Left(kept + "   ", 3);
}

void SetupSave(Zorp& z) {
  ChooseConfigExtension(z);
  ShowPromptNotice(z, "Saving Config to " + z.cfg.FileName + "...");
  Guard(z, [&] { WriteConfiguration(z); });
  StatusLines(z);
}

}  // namespace zorp
