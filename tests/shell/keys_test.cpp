/*
 * Feeds keys to the rig's keyboard and checks what DispatchKey does with them. A key may come from
 * the pointer, the queue or the keyboard; it is put in capitals, tried as a view preset if it is a
 * digit, and then looked up in the character or the scan code table. Steps common to the keys
 * follow, such as the key time, the notices and the alerts. The tests go through these stages in
 * that order, then through single commands, and end with the screen layout that the row toggle
 * relies on.
 */
#include "shell/keys.h"

#include <gtest/gtest.h>

#include "base/scan_codes.h"
#include "base/screen_layout.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

// An extended key is two characters, a zero and then the scan code. The zero is built by count
// because a "\0" literal would convert to an empty string.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }

// Holds the own station in row 0 and three heard ones in rows 1 to 3, so StnCount is 3. The tone
// count is taken last, after the stations have made their sounds.
struct KeyRig : test::Rig {
  KeyRig() {
    AddStation(z, "K1AAA    ");
    AddStation(z, "K1BBB    ");
    AddStation(z, "K1CCC    ");
    z.stn.CurStn = -1;
    toneBase = platform.tones().size();
  }
  // One main-loop turn's worth: the loop empties KeyText before it polls.
  void Press(const std::string& key) {
    z.ui.KeyText.clear();
    platform.PushKey(key);
    DispatchKey(z);
  }
  // Tones since the fixture was built (the new-station Morse of AddStation is not part of any key).
  size_t NewTones() const { return platform.tones().size() - toneBase; }
  std::string RowText(int row) { return z.io.screen().RowText(row); }
  size_t toneBase = 0;
};

TEST(DispatchKey, NoKeyReturnsAtOnceWithoutTheAfterKeySteps) {
  KeyRig r;
  r.z.ui.PageKey = "P";
  // The value 5 is far from the clock's time, so a key-time step that ran without a key would
  // show.
  r.z.loop.LastKeyTime = 5;
  DispatchKey(r.z);
  EXPECT_EQ(r.z.loop.LastKeyTime, 5);
  EXPECT_EQ(r.z.ui.PageKey, "P");
}

TEST(DispatchKey, AQueuedKeyReplacesThePointersKeyAndTheTypedKeyWaitsForTheNextTurn) {
  KeyRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.z.ui.KeyText = "\r";  // a click
  r.z.ui.QueuedKey = "y";
  r.platform.PushKey("y");
  DispatchKey(r.z);
  EXPECT_EQ(r.z.ui.KeyText, "Y");
  // The redraw stops at the typed key and queues it, or it still waits in the keyboard.
  EXPECT_EQ(r.platform.KeysWaiting() + (r.z.ui.QueuedKey.empty() ? 0 : 1), 1u);
  // Each "y" flips TiltView. True here and false after the second dispatch shows that the queued
  // and the typed key ran once each, in separate turns.
  EXPECT_TRUE(r.z.view.TiltView);
  r.z.ui.KeyText.clear();
  DispatchKey(r.z);  // the typed "y" is not lost
  EXPECT_FALSE(r.z.view.TiltView);
  EXPECT_EQ(r.platform.KeysWaiting(), 0u);
}

TEST(DispatchKey, KeysAreDispatchedInCapitals) {
  KeyRig r;
  r.Press("y");
  EXPECT_EQ(r.z.ui.KeyText, "Y");
  EXPECT_TRUE(r.z.view.TiltView);
}

TEST(DispatchKey, ADigitWithAFilledPresetShowsThatViewAndIsUsedUp) {
  KeyRig r;
  // A preset is latitude, longitude and range. '6' is also the CursorRight key, so the preset has
  // to be tried before the table, and the label level follows the range.
  r.z.view.Preset[6] = {42.5, 71.25, 16};
  r.z.view.CursorLat = 1;
  r.Press("6");
  EXPECT_EQ(r.z.set.ViewLat, 42.5);
  EXPECT_EQ(r.z.set.ViewLon, 71.25);
  EXPECT_EQ(r.z.set.ViewRange, 16);
  EXPECT_EQ(r.z.view.LabelLevel, 16);
}

TEST(DispatchKey, ADigitWithAnEmptyPresetFallsThroughToTheTable) {
  KeyRig r;
  // Latitude alone decides whether a preset is filled; the longitude and range given here do not
  // count. The digit then keeps its cursor meaning.
  r.z.view.Preset[6] = {0, 71.25, 16};  // latitude 0: empty
  r.z.set.ViewRange = 200;
  r.z.view.LabelLevel = 50;
  r.Press("6");
  EXPECT_EQ(r.z.set.ViewRange, 200);
  EXPECT_EQ(r.z.view.LabelLevel, 50);
  EXPECT_EQ(FindCharKey(CharKeyTable(), '6')->name, "CursorRight");
}

TEST(KeyTables, TheFirstMatchingRowWins) {
  // The first field is a set of characters, so 'B' matches the row "AB" as well as the row "B".
  // Row order therefore matters when a key is added to a table.
  const std::vector<CharKeyRow> table = {{"AB", "first", nullptr}, {"B", "second", nullptr}};
  EXPECT_EQ(FindCharKey(table, 'B')->name, "first");
  EXPECT_EQ(FindCharKey(table, 'C'), nullptr);
  const std::vector<ScanKeyRow> scans = {{59, "one", nullptr}, {59, "two", nullptr}};
  EXPECT_EQ(FindScanKey(scans, 59)->name, "one");
  EXPECT_EQ(FindScanKey(scans, 60), nullptr);
}

TEST(KeyTables, EveryOneCharacterKeyReachesItsCommand) {
  // Names with a slash are single rows whose command depends on whether a station is selected:
  // with one, C clears its mark and D deletes it. '\x0e' is Ctrl-N and '\x1b' is Esc.
  const std::pair<char, const char*> bindings[] = {
      {'\r', "EnterKey"},
      {'A', "ShowAllNew"},
      {'B', "ShowBulletins"},
      {'C', "ClearMark/ControlsMenu"},
      {'D', "DeleteStation/ShowDigiPaths"},
      {'E', "EraseOutgoing"},
      {'F', "FileMenu"},
      {'G', "GoToTracked"},
      {'H', "ShowHeard"},
      {'?', "HelpMenu"},
      {'I', "InputMenu"},
      {'J', "JustMenu"},
      {'K', "KillOldMessages"},
      {'L', "ShowLatestStatus"},
      {'M', "MapsMenu"},
      {'N', "ShowRadiogram"},
      {'O', "OperationsMenu"},
      {'P', "ShowPositions"},
      {'Q', "Quit"},
      {'T', "ShowTraffic"},
      {' ', "BackToMap"},
      {'S', "ComposeMessage"},
      {'R', "ShowMessages"},
      {'U', "SetUnproto"},
      {'V', "ViewCommand"},
      {'W', "WxMenu"},
      {'X', "XmtMenu"},
      {'Y', "TiltView"},
      {'Z', "HidePortNotice"},
      {'+', "HookStepForward"},
      {'>', "HookStepForward"},
      {'.', "HookStepForward"},
      {'-', "HookStepBack"},
      {'<', "HookStepBack"},
      {',', "HookStepBack"},
      {']', "LabelLevelHalf"},
      {'[', "LabelLevelDouble"},
      {'6', "CursorRight"},
      {'4', "CursorLeft"},
      {'8', "CursorUp"},
      {'2', "CursorDown"},
      {'\x0e', "NetconToggle"},
      {'\t', "StatusLines"},
      {'\x1b', "CursorToCentre"},
  };
  for (const auto& [key, name] : bindings) {
    const CharKeyRow* row = FindCharKey(CharKeyTable(), key);
    // The key is printed as a number because several of them are control characters that would not
    // show in a failure message.
    ASSERT_NE(row, nullptr) << int(key);
    EXPECT_EQ(row->name, name) << int(key);
  }
  for (char key : std::string("!135790ab")) {
    const CharKeyRow* row = FindCharKey(CharKeyTable(), key);
    EXPECT_TRUE(row == nullptr) << key;  // unbound: lower case never reaches the table
  }
}

TEST(KeyTables, EveryExtendedKeyReachesItsCommand) {
  // These are PC keyboard scan codes: F1 to F10 are 59 to 68, and the Alt keys go by their place
  // on the keyboard, such as 46 for Alt-C.
  const std::pair<int, const char*> bindings[] = {
      {82, "MoveStationToCursor"},
      {77, "StepRight"},
      {75, "StepLeft"},
      {72, "StepUp"},
      {80, "StepDown"},
      {79, "StartView"},
      {18, "EmptyBulletins"},
      {49, "SendRadiogram"},
      {46, "ClearDigipeatMarks"},
      {20, "ShowTelemetry"},
      {31, "SetupMenu"},
      {59, "HelpMenu"},
      {60, "ComposeMessage"},
      {63, "MarkFadePoint"},
      {64, "QrtMode"},
      {65, "RowsToggle"},
      {66, "FreshFix"},
      {67, "FitAllStations"},
      {68, "Doze"},
  };
  for (const auto& [code, name] : bindings) {
    const ScanKeyRow* row = FindScanKey(ScanKeyTable(), code);
    ASSERT_NE(row, nullptr) << code;
    EXPECT_EQ(row->name, name) << code;
  }
  EXPECT_EQ(FindScanKey(ScanKeyTable(), 73), nullptr);  // PgUp: the zoom and scroll handler's alone
}

TEST(AfterKey, AnUnboundKeyStillSetsTheKeyTimeAndEmptiesThePageKey) {
  for (const char* key : {"Z", "!", "\x01"}) {
    KeyRig r;
    // Moving the clock on first makes the new key time differ from any time stamped while the rig
    // was built.
    r.platform.virtualClock().Advance(100);
    r.Press(key);
    EXPECT_EQ(r.z.loop.LastKeyTime, r.z.io.clock().Timer()) << key;
    EXPECT_EQ(r.z.ui.PageKey, "") << key;
  }
}

TEST(AfterKey, LeavingTheMapDropsTheSelectionTheBordersAndTheFilter) {
  KeyRig r;
  auto set = [&r] {
    r.z.stn.SelectedStn = 2;
    r.z.maps.BordersDisplay = r.z.maps.BordersAll = true;
    r.z.maps.ShowAllStations = false;
  };
  r.z.ui.ScreenPage = Page::Map;
  set();
  r.Press("Z");
  EXPECT_EQ(r.z.stn.SelectedStn, 2);
  EXPECT_TRUE(r.z.maps.BordersDisplay);
  // The page is already Positions before the key, so the step depends on which page is up after a
  // key and not on the moment of leaving the map. With the map up, the same key kept everything.
  r.z.ui.ScreenPage = Page::Positions;
  set();
  r.Press("Z");
  EXPECT_EQ(r.z.stn.SelectedStn, -1);
  EXPECT_FALSE(r.z.maps.BordersDisplay);
  EXPECT_FALSE(r.z.maps.BordersAll);
  EXPECT_TRUE(r.z.maps.ShowAllStations);
}

TEST(AfterKey, NetconShowsItsCautionOnTheNoticeLine) {
  KeyRig r;
  r.z.sched.NetconPointer = 3;
  r.Press("Z");
  EXPECT_EQ(r.RowText(24),
            PadTo(" ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***", 80));
}

TEST(AfterKey, F10StartsDozingAndEveryKeyThenReprintsTheDozingNotice) {
  KeyRig r;
  r.Press(Ext(68));
  EXPECT_TRUE(r.z.ui.ScreenOff);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Dozing);
  // The screen is wiped so that the text found below can only come from the key after F10.
  r.z.io.screen().Cls();
  r.Press("Z");
  EXPECT_EQ(Mid(r.RowText(1), 4, 70), " SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Dozing);
  r.Press(" ");
  EXPECT_FALSE(r.z.ui.ScreenOff);
}

// The keys of the dozing notice and the other page keys end dozing; the VIEW command draws its page
// under the dozing notice.
TEST(AfterKey, PageKeysEndDozingAndTheViewKeepsIt) {
  struct Case {
    std::string key, answer;
    Page page;
  };
  const Case cases[] = {{"P", "", Page::Positions}, {"H", "", Page::Heard},     {"L", "", Page::LatestStatus},
                        {"D", "", Page::DigiPaths}, {"A", "", Page::AllNew},    {"R", "", Page::Messages},
                        {"T", "", Page::Traffic},   {"B", "", Page::Bulletins}, {Ext(scan::AltT), "", Page::Telemetry},
                        {"V", "P", Page::Dozing}};
  for (const Case& c : cases) {
    KeyRig r;
    r.Press(Ext(scan::F10));
    ASSERT_EQ(r.z.ui.ScreenPage, Page::Dozing);
    // Both keys go in before the one dispatch because the VIEW command asks for its page while it
    // runs. Press would queue only one key, so its steps are written out here.
    r.platform.PushKey(c.key);
    if (!c.answer.empty()) r.platform.PushKey(c.answer);
    r.z.ui.KeyText.clear();
    DispatchKey(r.z);
    EXPECT_EQ(r.z.ui.ScreenPage, c.page) << c.key;
    EXPECT_EQ(r.z.ui.ScreenOff, c.page == Page::Dozing) << c.key;
  }
}

TEST(AfterKey, ABulletinAlertSoundsAtMostOnceInTenSecondsAndOnlyOnAKey) {
  KeyRig r;
  r.z.msg.NewBulletin = true;
  r.platform.virtualClock().Advance(60);
  EXPECT_EQ(r.NewTones(), 0u);  // no key, no alert
  r.Press("Z");
  EXPECT_EQ(Mid(r.RowText(1), 12, 43), PadTo("NEW BULLETIN! CK B-PAGE", 43));
  const size_t once = r.NewTones();
  EXPECT_GT(once, 0u);
  // Five seconds after the alert the key is silent, and six seconds later, at 11 s, the next one
  // sounds. The silent key must not restart the ten seconds, or the third would come only 6 s into
  // them.
  r.platform.virtualClock().Advance(5);
  r.Press("Z");
  EXPECT_EQ(r.NewTones(), once);
  r.platform.virtualClock().Advance(6);
  r.Press("Z");
  EXPECT_EQ(r.NewTones(), 2 * once);
}

TEST(AfterKey, AMinimizedNetShowsItsTextOverTheBulletinNote) {
  KeyRig r;
  r.z.msg.NewBulletin = true;
  // Any value but 0 means a minimize is running. Both texts use the same 43 columns of row 1, so
  // only one can be seen.
  r.z.loop.MinimizeTime = 1;
  r.platform.virtualClock().Advance(60);
  r.Press("Z");
  EXPECT_EQ(Mid(r.RowText(1), 12, 43), PadTo("NET MINIMIZED!  Overide with C-X)", 43));
}

TEST(Keys, CWithASelectionClearsItsMarkAndTheAlarm) {
  KeyRig r;
  // Column 10 of a station row holds its mark, and a blank there means none. AlarmStn goes back to
  // -1 as well, since row 0 is a valid station.
  SetMid(r.z.stn.Line(2), 10, "A");
  r.z.loop.AlarmStn = 2;
  r.z.stn.SelectedStn = 2;
  r.Press("c");
  EXPECT_EQ(At(r.z.stn.Line(2), 10), ' ');
  EXPECT_EQ(r.z.loop.AlarmStn, -1);
}

TEST(Keys, DDeletesTheSelectedStationButNeverTheOwnRow) {
  KeyRig r;
  r.z.stn.SelectedStn = 0;
  r.Press("D");
  EXPECT_EQ(r.z.stn.StnCount, 3);
  r.z.stn.SelectedStn = 2;
  r.Press("D");
  EXPECT_EQ(r.z.stn.StnCount, 2);
  // The rows below move up by one, so K1CCC goes from row 3 to row 2 and a row number kept from
  // before the deletion may mean another station.
  EXPECT_EQ(Left(r.z.stn.Line(2), 9), "K1CCC    ");
}

TEST(Keys, GGoesToTheLastTrackedStationOrTheOwnOne) {
  KeyRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.Press("G");
  EXPECT_EQ(r.z.stn.CurStn, 0);
  EXPECT_EQ(r.z.stn.HookedStn, 0);
  // Without a "T" mark the key falls back to row 0. With two marked rows the higher one wins, here
  // row 2.
  SetMid(r.z.stn.Line(1), 10, "T");
  SetMid(r.z.stn.Line(2), 10, "T");
  r.Press("G");
  EXPECT_EQ(r.z.stn.CurStn, 2);
  EXPECT_EQ(r.z.stn.HookedStn, 2);
}

TEST(Keys, GFromAPageRecentresTheMapAtARangeOfAtMost32) {
  KeyRig r;
  r.z.ui.ScreenPage = Page::Positions;
  r.z.set.ViewRange = 256;
  // Positions are degrees and minutes: 4130.00N is 41 + 30/60 = 41.5 and 07215.00W is 72 + 15/60 =
  // 72.25, with west longitude positive. The range of 256 is cut to 32.
  SetMid(r.z.stn.Line(0), 19, "4130.00N/07215.00W");  // the hooked own station puts the cursor there
  r.Press("G");
  EXPECT_EQ(r.z.set.ViewRange, 32);
  EXPECT_EQ(r.z.set.ViewLat, 41.5);
  EXPECT_EQ(r.z.set.ViewLon, 72.25);
}

TEST(Keys, SpaceGoesBackToTheMapWithEveryDisplayFilterOff) {
  KeyRig r;
  r.z.maps.ShowAllStations = false;
  r.z.maps.StationFilter = "DoW";
  r.z.maps.BordersDisplay = r.z.maps.BordersAll = true;
  r.z.set.ViewRange = 64;
  r.z.view.LabelLevel = 4;
  r.z.ui.ScreenOff = true;
  r.Press(" ");
  EXPECT_TRUE(r.z.maps.ShowAllStations);
  EXPECT_EQ(r.z.maps.StationFilter, "");
  EXPECT_FALSE(r.z.maps.BordersDisplay || r.z.maps.BordersAll);
  // The label level is set to the view range, 64, so changes made with the bracket keys are lost
  // on the way back to the map.
  EXPECT_EQ(r.z.view.LabelLevel, 64);
  EXPECT_FALSE(r.z.ui.ScreenOff);
}

TEST(Keys, BracketsHalveAndDoubleTheLabelLevel) {
  KeyRig r;
  r.z.view.LabelLevel = 64;
  r.Press("]");
  EXPECT_EQ(r.z.view.LabelLevel, 32);
  r.Press("[");
  r.Press("[");
  EXPECT_EQ(r.z.view.LabelLevel, 128);
}

TEST(Keys, EscPutsTheCursorBackAtTheViewCentre) {
  KeyRig r;
  r.z.set.ViewLat = 40;
  r.z.set.ViewLon = 75;
  r.z.view.CursorLat = 1;
  r.z.view.CursorLon = 2;
  r.Press("\x1b");
  EXPECT_EQ(r.z.view.CursorLat, 40);
  EXPECT_EQ(r.z.view.CursorLon, 75);
}

TEST(Keys, EndRestoresTheStartView) {
  KeyRig r;
  r.z.view.StartView = {39, 77, 128};
  r.Press(Ext(79));
  EXPECT_EQ(r.z.set.ViewLat, 39);
  EXPECT_EQ(r.z.set.ViewLon, 77);
  EXPECT_EQ(r.z.set.ViewRange, 128);
}

TEST(Keys, AltCClearsEveryDigipeatMark) {
  KeyRig r;
  for (int i = 0; i <= 3; ++i) SetMid(r.z.stn.Path(i), 1, "*");
  r.Press(Ext(46));
  EXPECT_EQ(At(r.z.stn.Path(0), 1), '*');  // the own row is not a heard station
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(At(r.z.stn.Path(i), 1), ' ');
}

TEST(Keys, AltEEmptiesTheBulletinsOnlyOnTheBulletinPage) {
  KeyRig r;
  r.z.msg.BulletinCount = 4;
  // The messages page shows that the key is ignored elsewhere: the four bulletins survive until
  // the same key comes on their own page.
  r.z.ui.ScreenPage = Page::Messages;
  r.Press(Ext(18));
  EXPECT_EQ(r.z.msg.BulletinCount, 4);
  r.z.ui.ScreenPage = Page::Bulletins;
  r.Press(Ext(18));
  EXPECT_EQ(r.z.msg.BulletinCount, 0);
}

TEST(Keys, AltSClearsTheLastFileFailure) {
  KeyRig r;
  // The main loop also clears this value every turn. DispatchKey is called directly here, so the 0
  // can only come from the key.
  r.z.trap.FileMissing = 53;
  r.Press(Ext(31));
  EXPECT_EQ(r.z.trap.FileMissing, 0);
}

TEST(Keys, F6TogglesParkingAndF8AsksForAFreshFix) {
  KeyRig r;
  r.Press(Ext(64));
  EXPECT_TRUE(r.z.gps.QrtMode);
  r.Press(Ext(64));
  EXPECT_FALSE(r.z.gps.QrtMode);
  // F8 asks for the fix by setting HspReturn to 0; the 500 is just a value that shows the change.
  r.z.tnc.HspReturn = 500;
  r.Press(Ext(66));
  EXPECT_EQ(r.z.tnc.HspReturn, 0);
}

TEST(Keys, F7TogglesTheRowsAndQueuesThePageAgain) {
  KeyRig r;
  r.z.set.ScreenLines = 43;
  r.z.ui.ScreenPage = Page::Heard;
  r.Press(Ext(65));
  EXPECT_EQ(r.z.ui.ScreenRows, 43);
  EXPECT_EQ(r.z.view.CellHeight, 8);
  // The page keeps nine text rows for other uses: 43 - 9 = 34 here and 25 - 9 = 16 after the
  // second F7.
  EXPECT_EQ(r.z.ui.PageRows, 34);
  EXPECT_EQ(r.z.io.screen().Rows(), 43);
  EXPECT_EQ(r.z.ui.QueuedKey, "H");
  r.Press("Z");  // the queued "H" runs; the "Z" waits for the next turn
  EXPECT_EQ(r.z.ui.KeyText, "H");
  r.z.ui.KeyText.clear();
  // The waiting "Z" must be used up before F7 is pressed again, or it would be ahead of F7 in the
  // keyboard.
  DispatchKey(r.z);
  EXPECT_EQ(r.z.ui.KeyText, "Z");
  r.Press(Ext(65));
  EXPECT_EQ(r.z.ui.ScreenRows, 25);
  EXPECT_EQ(r.z.view.CellHeight, 14);
  EXPECT_EQ(r.z.ui.PageRows, 16);
}

TEST(Keys, F7With25ConfiguredLinesKeeps25Rows) {
  KeyRig r;
  r.z.set.ScreenLines = 25;
  r.Press(Ext(65));
  EXPECT_EQ(r.z.ui.ScreenRows, 25);
  EXPECT_EQ(r.z.view.CellHeight, 14);
  // With no other row count to switch to, nothing is redrawn and no page key is queued.
  EXPECT_EQ(r.z.ui.QueuedKey, "");
}

TEST(Keys, F9WithOneStationHeldChangesNothing) {
  // The plain rig is used because KeyRig already holds three stations, and a fit needs at least
  // two.
  test::Rig r;
  AddStation(r.z, "K1AAA    ");
  r.z.set.ViewLat = 40;
  r.z.set.ViewLon = 75;
  r.z.set.ViewRange = 300;
  r.platform.PushKey(Ext(67));
  DispatchKey(r.z);
  EXPECT_EQ(r.z.set.ViewLat, 40);
  EXPECT_EQ(r.z.set.ViewLon, 75);
  EXPECT_EQ(r.z.set.ViewRange, 300);
}

TEST(Keys, F9FitsTheViewToEveryStation) {
  test::Rig r;
  AddStation(r.z, "K1AAA    ");
  // The two stations lie at 40 N 75 W and 42 N 77 W, so the centre of the fitted view is 41 N 76
  // W. The centre is compared with a tolerance because it is computed.
  SetMid(r.z.stn.Line(1), 19, "4000.00N/07500.00W");
  AddStation(r.z, "K1BBB    ");
  SetMid(r.z.stn.Line(2), 19, "4200.00N/07700.00W");
  r.platform.PushKey(Ext(67));
  DispatchKey(r.z);
  EXPECT_NEAR(r.z.set.ViewLat, 41, 1e-6);
  EXPECT_NEAR(r.z.set.ViewLon, 76, 1e-6);
  EXPECT_EQ(r.z.set.ViewRange, 64);
}

TEST(ScreenLayout, RowsAndPageRowsFollowTheNumberOfTextRows) {
  struct Case {
    int rows;
    double cell;
    int pageRows;
    double less2, bottom, factor;
  };
  // For 25 rows of height 14, Less2 is 23 * 14 = 322 and Bottom is 25 * 14 - 1 = 349. For 43 rows
  // of height 8 they are 41 * 8 = 328 and 43 * 8 - 1 = 343. The factor is the row count over 25,
  // so 43 rows give 1.72.
  for (const Case& c : {Case{25, 14, 16, 322, 349, 1}, Case{43, 8, 34, 328, 343, 1.72}}) {
    test::Rig r;
    r.z.ui.ScreenRows = c.rows;
    r.z.view.CellHeight = c.cell;
    std::string key;
    ScreenLayout(r.z, key);
    EXPECT_EQ(r.z.ui.PageRows, c.pageRows);
    EXPECT_EQ(r.z.ui.Layout.Less2, c.less2);
    EXPECT_EQ(r.z.ui.Layout.Less1Top, (c.rows - 1) * c.cell - 1);
    EXPECT_EQ(r.z.ui.Layout.Bottom, c.bottom);
    EXPECT_DOUBLE_EQ(r.z.ui.Layout.RowFactor, c.factor);
    EXPECT_EQ(r.z.ui.Layout.Row5, 5 * c.cell);
  }
}

TEST(ScreenLayout, TheKeyThatShowsThePageAgain) {
  const std::pair<const char*, const char*> cases[] = {{"POH", "H"}, {"POD", "D"}, {"POS", "P"},  {"POS-J", "P"},
                                                       {"LSL", "L"}, {" MP", " "}, {"READ", "R"}, {"BLTN", "B"}};
  // PageOfMode's result is dereferenced at once, so a mode text added to the list must be one it
  // knows. Several modes can share a key, as "POS" and "POS-J" do.
  for (const auto& [mode, key] : cases) EXPECT_EQ(PageKeyOf(*PageOfMode(mode)), key) << mode;
}

}  // namespace
}  // namespace zorp
