// The key tables of the map and pages, and DispatchKey: one key to its command, then the after-key steps.
#include "shell/keys.h"

#include <cmath>
#include <string>

#include "base/notices.h"
#include "base/page_table.h"
#include "base/position_text.h"
#include "base/prompts.h"
#include "base/screen_layout.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "decode/game_mode.h"
#include "decode/report.h"
#include "decode/telemetry_page.h"
#include "decode/view_command.h"
#include "maps/map_drawing.h"
#include "maps/map_files.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "maps/station_plots.h"
#include "messaging/bulletins.h"
#include "messaging/compose.h"
#include "messaging/message_pages.h"
#include "messaging/radiogram.h"
#include "pages/hooked_station.h"
#include "pages/list_pages.h"
#include "pages/status_lines.h"
#include "sensors/fade_point.h"
#include "sensors/nmea_out.h"
#include "sensors/wx_menu.h"
#include "shell/operations.h"
#include "shell/quit.h"
#include "storage/file_menu.h"
#include "storage/help_viewer.h"
#include "storage/setup_menus.h"
#include "storage/setup_save.h"
#include "transmit/input_menu.h"
#include "transmit/paths.h"
#include "transmit/tnc_port.h"
#include "transmit/xmt_menu.h"

namespace zorp {

namespace {

// AfterKey writes this again after each dispatched key for as long as NetconPointer is not zero.
constexpr std::string_view kNetconCaution =
    " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";
constexpr std::string_view kDozing = " SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore";
// Seconds that must pass before a key brings the bulletin and net-minimize alert again, so quick
// typing does not repeat the text and the Morse.
constexpr double kAlertPeriod = 10;
constexpr int kCursorStep = 5;   // arrow keys
constexpr int kCursorJump = 20;  // the numeric pad's 6, 4, 8, 2

double Now(Zorp& z) { return z.io.clock().Timer(); }
// Returns a reference into the station table, so SetMid on the result changes the stored row
// itself and not a copy.
std::string& Row(Zorp& z, int row) { return z.stn.Line(row); }

// --- One-character keys -------------------------------------------------------------------------

void EnterKey(Zorp& z) {
  // The page decides what Enter acts on: a line of a station or status list, or else the station
  // nearest the cursor when the map is up.
  const PageLines lines = RowOf(z.ui.ScreenPage).lines;
  if (lines == PageLines::Stations) StationCommands(z);
  else if (lines == PageLines::Statuses) StatusCommands(z);
  else if (MapShown(z)) HookNearest(z);
  // Tested after the branches because they may change CurStn. It runs whichever branch was taken,
  // even none; a negative CurStn means no station and sends nothing.
  if (z.stn.CurStn >= 0) SendOwnNmea(z, z.stn.CurStn);
}

// The key tables hold plain function pointers that take a Zorp and nothing else, so a command with
// a further argument gets a small wrapper like this one that fixes its value.
void AllNew(Zorp& z) { ShowAllNew(z, 1); }

void ClearMarkOrControls(Zorp& z) {
  const int selected = z.stn.SelectedStn;
  // A selection of 0 or more, the own row included, makes C a clearing key. With nothing selected
  // (-1, as AfterKey leaves it off the map) C opens the controls menu instead.
  if (selected >= 0) {
    // The selection can outlast its row when the list shrinks, so it is checked against StnCount
    // before the row is written. Column 10 holds the mark; GoToTracked looks there for its T.
    if (selected <= z.stn.StnCount) SetMid(Row(z, selected), 10, " ");
    // A negative AlarmStn makes the Alarm step of Housekeeping return before its cue, which
    // silences the alarm even if the selected station is not the one that raised it.
    z.loop.AlarmStn = -1;
    return;
  }
  const std::string item = ControlsMenu(z);
  if (item == "D" || item == "F") PlotAllStations(z);
  else if (item == "P") ShowPositions(z);
}

// Row 0 is never deleted from the keyboard: with the own row selected, "D" is the DIGI-PATH page.
void DeleteOrDigiPaths(Zorp& z) {
  const int selected = z.stn.SelectedStn;
  // Row 0, no selection and a selection past the end of the list all fall through to the DIGI-PATH
  // page, so DeleteStation gets a row from 1 to StnCount.
  if (selected >= 1 && selected <= z.stn.StnCount) {
    DeleteStation(z, selected);
    Redraw(z);
  } else {
    ShowDigiPaths(z, "");
  }
}

void File(Zorp& z) { FileMenu(z, z.ui.KeyText); }

void GoToTracked(Zorp& z) {
  StationTable& t = z.stn;
  // Row 0 is the fallback when no row is marked. The loop does not stop at a match, so the last
  // one wins: with T on rows 3 and 8, CurStn ends as 8.
  t.CurStn = 0;
  for (int i = 1; i <= t.StnCount; ++i)
    if (At(Row(z, i), 10) == 'T') t.CurStn = i;
  if (!MapShown(z)) {
    z.ui.PageKey = " ";
    // Coming from a page, a wide view is narrowed to 32 so the station is not lost in it: 128
    // becomes 32, while 16 stays. On the map the operator's own range is kept.
    if (z.set.ViewRange > 32) z.set.ViewRange = 32;
  }
  GoToStation(z);
}

void Input(Zorp& z) {
  if (!z.set.Locked) InputMenu(z);
}

void Just(Zorp& z) {
  if (JustMenu(z) != 0) Redraw(z);
}

// The MAPS menu's action codes.
void Maps(Zorp& z) {
  switch (MapsMenu(z)) {
    case 1: Redraw(z); break;
    case 2: PlotAllStations(z); break;
    case 3: DrawMapLabels(z); break;
    case 6: MapBorders(z, 1); break;
    case 7: RedrawNoSelect(z); break;
    default: break;
  }
}

void Nts(Zorp& z) { ShowRadiogram(z, z.ui.ScreenPage == Page::Bulletins ? 'B' : 'M'); }

// Besides leaving a page, the space bar undoes the station filter, the borders, the overlays and
// any label change, so the map returns in its plain state.
void BackToMap(Zorp& z) {
  z.maps.ShowAllStations = true;
  z.maps.StationFilter.clear();
  z.maps.BordersDisplay = false;
  z.maps.BordersAll = false;
  z.view.LabelLevel = z.set.ViewRange;
  OverlaysOff(z);
  // Cleared before AfterKey runs; otherwise AfterKey would write the dozing notice over the new
  // map and set the page back to Dozing.
  z.ui.ScreenOff = false;
  Redraw(z);
}

void Unproto(Zorp& z) {
  // ShowTextFile is not handed a name, so the page and FileName must be set before the call.
  z.ui.ScreenPage = Page::PathHelp;
  z.ui.FileName = "UNPROTO.sys";
  ShowTextFile(z, 0);
  // The path prompt follows the text: the pager's hint no longer stands once it is answered.
  SetUnproto(z);
  // Left standing, the hint would let PagerHintAnswered take the next Q as closing this page, and
  // the Quit command would not run.
  z.ui.PagerHintStands = false;
}

void Wx(Zorp& z) {
  // WxMenu reports back through these two locals. Zero stands for no redraw, and the labels value
  // is stored before the redraw so that the new screen is drawn with it.
  int redraw = 0;
  int labels = SlotLabels(z);
  WxMenu(z, redraw, labels);
  SetSlotLabels(z, labels);
  if (redraw != 0) Redraw(z);
}

void Tilt(Zorp& z) {
  z.view.TiltView = !z.view.TiltView;
  Redraw(z);
}

void StepForward(Zorp& z) {
  ++z.pages.CursorStn;
  HookStep(z);
}

void StepBack(Zorp& z) {
  --z.pages.CursorStn;
  HookStep(z);
}

// Halves the level, and the [ key doubles it: from 32 to 16 and back. BackToMap and a preset view
// set it to the view range again, dropping such changes.
void SmallerLabels(Zorp& z) {
  z.view.LabelLevel /= 2;
  DrawOverlays(z);
  MapBorders(z, 1);
}

void LargerLabels(Zorp& z) {
  z.view.LabelLevel *= 2;
  if (z.maps.BordersDisplay) MapBorders(z, 1);
  else Redraw(z);
}

// Positive dx is right and positive dy is down, so the up keys pass negative values. The position
// is moved first because DrawCursor shows the cursor where it now stands.
void CursorMove(Zorp& z, double dx, double dy) {
  MoveMapCursor(z, dx, dy);
  DrawCursor(z);
}
void JumpRight(Zorp& z) { CursorMove(z, kCursorJump, 0); }
void JumpLeft(Zorp& z) { CursorMove(z, -kCursorJump, 0); }
void JumpUp(Zorp& z) { CursorMove(z, 0, -kCursorJump); }
void JumpDown(Zorp& z) { CursorMove(z, 0, kCursorJump); }

void StatusLine(Zorp& z) {
  if (!z.ui.ScreenOff) StatusLines(z);
}

void CursorToCentre(Zorp& z) {
  z.view.CursorLat = z.set.ViewLat;
  z.view.CursorLon = z.set.ViewLon;
  DrawCursor(z);
}

// --- Extended keys ------------------------------------------------------------------------------

void MoveSelectedToCursor(Zorp& z) {
  if (z.stn.SelectedStn < 0) return;
  DrawCursor(z);
  z.stn.CurStn = z.stn.SelectedStn;
  MoveStationToCursor(z, z.stn.CurStn);
}

// The arrows step the map cursor on the map and the line cursor on a list page.
void Step(Zorp& z, int dx, int dy) {
  if (MapShown(z)) CursorMove(z, dx, dy);
  else MoveListCursor(z, dx, dy);
}
void StepRight(Zorp& z) { Step(z, kCursorStep, 0); }
void StepLeft(Zorp& z) { Step(z, -kCursorStep, 0); }
void StepUp(Zorp& z) { Step(z, 0, -kCursorStep); }
void StepDown(Zorp& z) { Step(z, 0, kCursorStep); }

void StartViewKey(Zorp& z) {
  const SavedView& v = z.view.StartView;
  z.set.ViewLat = v.Lat;
  z.set.ViewLon = v.Lon;
  z.set.ViewRange = v.Range;
  Redraw(z);
}

void EmptyBulletins(Zorp& z) {
  // The key is ignored on other pages, so the bulletins cannot be emptied while they are out of
  // the operator's sight.
  if (z.ui.ScreenPage != Page::Bulletins) return;
  z.msg.BulletinCount = 0;
  ShowBulletins(z);
}

void ClearDigipeatMarks(Zorp& z) {
  // Blanks the first character of each path from row 1 on; the own row 0 is left as it is.
  for (int i = 1; i <= z.stn.StnCount; ++i) SetMid(z.stn.Path(i), 1, " ");
  ShowDigiPaths(z, "");
}

void Telemetry(Zorp& z) { ShowTelemetry(z, 1); }

void Setup(Zorp& z) {
  // The menu's answer overwrites KeyText. DispatchKey has already picked its row by then, so the
  // answer is not run as a key, and MainTurn empties KeyText before the next one.
  z.ui.KeyText = SetupMenu(z);
  z.trap.FileMissing = 0;
  if (z.ui.KeyText == "SAVE") {
    SetupSave(z);
  } else if (z.ui.KeyText == "DoPos") {
    ShowPositions(z);
    StatusLines(z);
  }
}

void Help(Zorp& z) {
  HelpMenu(z);
  if (z.ui.ScreenPage == Page::MapOfMaps) ShowListEntryMap(z, "CD.MAP");
}

void FadePoint(Zorp& z) {
  z.rx.NewLine = MarkFadePoint(z, FormatPosition(z.view.CursorLat, z.view.CursorLon, '/'));
  // No fade point made (no DF unit, or the change was declined): nothing to store.
  if (RTrim(Left(z.rx.NewLine, 9)).empty()) return;
  // The first nine characters of the line are the station's name, tested above for blanks.
  // StorePosition is handed no line, so NewLine must still hold the fade point when it is called.
  AddStation(z, Left(z.rx.NewLine, 9));
  StorePosition(z);
}

void QrtToggle(Zorp& z) {
  z.gps.QrtMode = !z.gps.QrtMode;
  StatusLines(z);
}

void RowsToggle(Zorp& z) {
  // The window shows 25 to 43 rows; a setting beyond them is a bad file's, not a screen's.
  const int lines = ClampToInt(z.set.ScreenLines, 25, 43);
  // With 43 rows set, the key switches between 25 rows of 14 and 43 rows of 8, times RowScale. At
  // a scale of 1 that is 350 and 344 high, so the text fills about the same height either way.
  if (z.ui.ScreenRows == lines) {
    z.ui.ScreenRows = 25;
    z.view.CellHeight = 14 * z.view.RowScale;
  } else {
    z.ui.ScreenRows = lines;
    z.view.CellHeight = 8 * z.view.RowScale;
  }
  if (lines == 43) {
    z.io.screen().SetMode(z.ui.ScreenRows, z.io.screen().Height());
    ScreenLayout(z, z.ui.QueuedKey);
  }
}

}  // namespace

namespace {

void FreshFix(Zorp& z) { z.tnc.HspReturn = 0; }

void FitView(Zorp& z) {
  FitAllStations(z, z.set.ViewLat, z.set.ViewLon, z.set.ViewRange);
  if (!z.ui.ScreenOff) Redraw(z);
}

// The first press just sets the flag; AfterKey then writes the notice and changes the page. A
// second press brings up the latest-status page.
void Doze(Zorp& z) {
  if (z.ui.ScreenOff) ShowLatestStatus(z);
  else z.ui.ScreenOff = true;
}

// The help pager stops at once at the end of its file, its text and its "Q to QUIT" still in the
// operator's eyes: that Q closes the help page and must not open the program's Quit dialogue. The
// pager's own paging keys keep the hint standing; any other key is a command of its own.
bool PagerHintAnswered(Zorp& z) {
  UiState& ui = z.ui;
  if (!ui.PagerHintStands) return false;
  const bool helpShown = ui.ScreenPage == Page::Help || ui.ScreenPage == Page::PathHelp;
  const std::string& key = ui.KeyText;
  // An extended key is a zero byte followed by its scan code; any other key gives 0 here and so
  // cannot pass for PgDn or Down.
  const int code = key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : 0;
  // Worked out afresh for each key while the hint stands, so Q also ends it: the first Q closes
  // the help page and a second one reaches Quit.
  ui.PagerHintStands = helpShown && (key == "\r" || code == scan::PgDn || code == scan::Down);
  return helpShown && key == "Q";
}

// A digit whose preset view is filled shows that view and is used up.
bool PresetKey(Zorp& z, char key) {
  if (key < '0' || key > '9') return false;
  const SavedView& v = z.view.Preset[static_cast<size_t>(key - '0')];
  // A latitude of 0 marks an empty preset. The digit is then not used up and goes on to the key
  // table, where 6, 4, 8 and 2 move the cursor.
  if (v.Lat == 0) return false;
  z.set.ViewLat = v.Lat;
  z.set.ViewLon = v.Lon;
  z.set.ViewRange = v.Range;
  z.view.LabelLevel = z.set.ViewRange;
  Redraw(z);
  return true;
}

}  // namespace

// Built once, on the first call, and kept for the whole run, so the row pointers FindCharKey
// returns stay valid. Letters stand in upper case because DispatchKey raises a typed one first.
const std::vector<CharKeyRow>& CharKeyTable() {
  static const std::vector<CharKeyRow> table = {
      {"\r", "EnterKey", EnterKey},
      {"A", "ShowAllNew", AllNew},
      {"B", "ShowBulletins", ShowBulletins},
      {"C", "ClearMark/ControlsMenu", ClearMarkOrControls},
      {"D", "DeleteStation/ShowDigiPaths", DeleteOrDigiPaths},
      {"E", "EraseOutgoing", EraseOutgoing},
      {"F", "FileMenu", File},
      {"G", "GoToTracked", GoToTracked},
      {"H", "ShowHeard", ShowHeard},
      {"?", "HelpMenu", HelpMenu},
      {"I", "InputMenu", Input},
      {"J", "JustMenu", Just},
      {"K", "KillOldMessages", KillOldMessages},
      {"L", "ShowLatestStatus", ShowLatestStatus},
      {"M", "MapsMenu", Maps},
      {"N", "ShowRadiogram", Nts},
      {"O", "OperationsMenu", OperationsMenu},
      {"P", "ShowPositions", ShowPositions},
      {"Q", "Quit", Quit},
      {"T", "ShowTraffic", ShowTraffic},
      {" ", "BackToMap", BackToMap},
      {"S", "ComposeMessage", ComposeMessage},
      {"R", "ShowMessages", ShowMessages},
      {"U", "SetUnproto", Unproto},
      {"V", "ViewCommand", ViewCommand},
      {"W", "WxMenu", Wx},
      {"X", "XmtMenu", XmtMenu},
      {"Y", "TiltView", Tilt},
      {"Z", "HidePortNotice", HidePortNotice},
      {"+>.", "HookStepForward", StepForward},
      {"-<,", "HookStepBack", StepBack},
      {"]", "LabelLevelHalf", SmallerLabels},
      {"[", "LabelLevelDouble", LargerLabels},
      {"6", "CursorRight", JumpRight},
      {"4", "CursorLeft", JumpLeft},
      {"8", "CursorUp", JumpUp},
      {"2", "CursorDown", JumpDown},
      {"\x0e", "NetconToggle", NetconToggle},
      {"\t", "StatusLines", StatusLine},
      {"\x1b", "CursorToCentre", CursorToCentre},
  };
  return table;
}

// PgDn has no row here: DispatchKey offers each extended code to MapZoomKey or PageScrollKey
// before it searches this table.
const std::vector<ScanKeyRow>& ScanKeyTable() {
  static const std::vector<ScanKeyRow> table = {
      {scan::Ins, "MoveStationToCursor", MoveSelectedToCursor},
      {scan::Right, "StepRight", StepRight},
      {scan::Left, "StepLeft", StepLeft},
      {scan::Up, "StepUp", StepUp},
      {scan::Down, "StepDown", StepDown},
      {scan::End, "StartView", StartViewKey},
      {scan::AltE, "EmptyBulletins", EmptyBulletins},
      {scan::AltN, "SendRadiogram", SendRadiogram},
      {scan::AltC, "ClearDigipeatMarks", ClearDigipeatMarks},
      {scan::AltT, "ShowTelemetry", Telemetry},
      {scan::AltS, "SetupMenu", Setup},
      {scan::F1, "HelpMenu", Help},
      {scan::F2, "ComposeMessage", ComposeMessage},
      {scan::F5, "MarkFadePoint", FadePoint},
      {scan::F6, "QrtMode", QrtToggle},
      {scan::F7, "RowsToggle", RowsToggle},
      {scan::F8, "FreshFix", FreshFix},
      {scan::F9, "FitAllStations", FitView},
      {scan::F10, "Doze", Doze},
  };
  return table;
}

// Looks for the key among the characters of each row, so a period finds the row "+>." and steps
// forward just as the plus does.
const CharKeyRow* FindCharKey(const std::vector<CharKeyRow>& table, char key) {
  for (const CharKeyRow& row : table)
    if (row.keys.find(key) != std::string_view::npos) return &row;
  return nullptr;
}

const ScanKeyRow* FindScanKey(const std::vector<ScanKeyRow>& table, int code) {
  for (const ScanKeyRow& row : table)
    if (row.code == code) return &row;
  return nullptr;
}

// DispatchKey calls this for a key that no table binds as well, so any key press counts as the
// operator being present.
void AfterKey(Zorp& z) {
  UiState& ui = z.ui;
  // Read after the command has run, so time spent in a menu does not count as idle. The screen
  // saver and the long-idle step of Housekeeping measure from this stamp.
  const double now = Now(z);
  z.loop.LastKeyTime = now;
  if (z.sched.NetconPointer != 0) ShowNoticeLine(z, kNetconCaution);
  if (ui.ScreenOff) {
    Framebuffer& fb = z.io.screen();
    fb.TextAt(1, 4, kDozing, fb.Foreground(), 0);
    ui.ScreenPage = Page::Dozing;
  }
  if (!MapShown(z)) {
    // Once the map is left, a station hooked there must not stay the target: without this, D on a
    // later page could delete a station the operator no longer sees.
    z.stn.SelectedStn = -1;
    z.maps.BordersDisplay = false;
    z.maps.BordersAll = false;
    z.maps.ShowAllStations = true;
  }
  ShowGameMoveLine(z);
  const bool minimized = z.loop.MinimizeTime != 0;
  // The absolute difference lets the alert return after the clock wraps at midnight. With an alert
  // at 100 s, a key at 105 s is silent and one at 111 s alerts again.
  if ((z.msg.NewBulletin || minimized) && std::abs(now - ui.AlertTime) > kAlertPeriod) {
    ShowSlot(z, Slot::WideTop, "NEW BULLETIN! CK B-PAGE");
    if (minimized) ShowSlot(z, Slot::WideTop, "NET MINIMIZED!  Overide with C-X)");
    SendMorse(z, "B");
    ui.AlertTime = now;
  }
  // PageKey lasts for one command. The actions may read or replace it, as GoToTracked does, so it
  // is emptied after them and not before.
  ui.PageKey.clear();
}

void DispatchKey(Zorp& z) {
  UiState& ui = z.ui;
  // A queued key stands for this turn's key; whatever the operator typed meanwhile stays in the
  // keyboard buffer for the next turn instead of being lost.
  if (!ui.QueuedKey.empty()) {
    ui.KeyText = ui.QueuedKey;
    // Emptied before the action runs, so that the action can queue a key of its own for the next
    // turn.
    ui.QueuedKey.clear();
  } else if (ui.KeyText.empty()) {
    ui.KeyText = z.io.keys().InKey();
  }
  // A turn without a key stops here, before AfterKey; otherwise each idle turn would renew
  // LastKeyTime and the screen saver would not start.
  if (ui.KeyText.empty()) return;
  // Extended keys are left alone, since their second byte is a number: code 104 equals the letter
  // h and would become 72, a different key.
  if (ui.KeyText.size() == 1) ui.KeyText = UCase(ui.KeyText);
  ui.PageKey = ui.KeyText;
  // Asked before the tables are searched, because a Q that answers the pager must not reach the
  // Quit row.
  if (PagerHintAnswered(z)) {
    Redraw(z);
    AfterKey(z);
    return;
  }

  if (ui.KeyText.size() == 1) {
    const char key = ui.KeyText[0];
    // Presets come before the table, so a filled preset 6, 4, 8 or 2 takes that digit away from
    // the cursor jump.
    if (!PresetKey(z, key)) {
      if (const CharKeyRow* row = FindCharKey(CharKeyTable(), key)) row->action(z);
    }
  } else if (ui.KeyText.size() == 2) {
    // The cast keeps codes above 127 positive where char is signed; 133 would otherwise be
    // compared as -123.
    const int code = static_cast<unsigned char>(ui.KeyText[1]);
    if (MapShown(z)) MapZoomKey(z, code);
    else PageScrollKey(z, code);
    // Searched even after the zoom or scroll handler has had the code, so one extended key can act
    // in both places.
    if (const ScanKeyRow* row = FindScanKey(ScanKeyTable(), code)) row->action(z);
  }
  AfterKey(z);
}

}  // namespace zorp
