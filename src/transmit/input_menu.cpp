// The INPUT menu: the own position, heading, status and groups typed in, objects added and moved.
#include "transmit/input_menu.h"

#include <cmath>

#include "base/notices.h"
#include "base/page_table.h"
#include "base/position_text.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/report.h"
#include "maps/overlays.h"
#include "sensors/df_report.h"
#include "transmit/own_reports.h"

namespace zorp {

namespace {

// Turns answers typed at prompts into new rows of the station table and into changed send times. A
// position passes from PositionEntry as 18 characters, through WithPosition or AddObject into an
// 80-column line, and then through EditReport. Only a line the operator confirms there reaches
// StoreRow. The own row and own objects are then made due at once by setting their times to the
// present clock. Giving up at a position prompt or in the editor leaves the table as it was.
constexpr std::string_view BadFormat = "BAD FORMAT! Include leading zeros... and N/S or E/W";

// The absolute difference ends the wait early, instead of hanging, when the clock drops back to
// zero at midnight.
void Wait(Zorp& z, double seconds) {
  const double start = z.io.clock().Timer();
  while (std::abs(z.io.clock().Timer() - start) < seconds && !z.io.Ending()) z.io.Idle();
}

double Now(Zorp& z) { return z.io.clock().Timer(); }

// Both ends are included and columns count from 1. The decimal point is kept so that the text
// holds its shape.
void Blank(std::string& text, int from, int to) {
  for (int col = from; col <= to; ++col)
    if (At(text, col) != '.') SetMid(text, col, " ");
}

// The digits a coarse map cannot resolve become blanks, the ambiguity form receivers understand.
void BlankForScale(std::string& text, double scale) {
  // With a scale of 40, from is 6, so 4903.50N becomes "4903.  N" and 07201.75W becomes "07201.
  // W". Below 4 every digit stays.
  int from = 0;
  if (scale >= 2048) from = 3;
  else if (scale >= 256) from = 4;
  else if (scale >= 32) from = 6;
  else if (scale >= 4) from = 7;
  if (from == 0) return;
  Blank(text, from, 7);
  // Longitude starts at column 10 and has one more degree digit, so the matching digit lies ten
  // columns further on.
  Blank(text, from + 10, 17);
}

// Catches a missing leading zero: 7201.75W laid over the longitude puts a 7 in column 10, where
// only 0 or 1 can stand.
bool GoodPosition(const std::string& text) {
  const char hemisphere = At(text, 18);
  return text.size() == 18 && (hemisphere == 'E' || hemisphere == 'W') && (At(text, 10) == '0' || At(text, 10) == '1');
}

// Stores an edited line in its row through the position store.
void StoreRow(Zorp& z, int row, const std::string& line) {
  // StorePosition is handed only z, so the row, the line and the ready flag must all be set before
  // the call.
  z.stn.CurStn = row;
  z.rx.NewLine = Line80(line);
  z.rx.PositionReady = true;
  StorePosition(z);
}

// The new position text goes into columns 19-36; the row keeps its symbol table character.
std::string WithPosition(const std::string& line, const std::string& position) {
  std::string out = Line80(line);
  // Column 9 of the position text lands on column 27, so the row's own character is read before
  // the overwrite and put back after it.
  const char table = At(out, 27);
  SetMid(out, 19, position);
  SetMid(out, 27, std::string(1, table));
  return out;
}

void OwnPositionEntry(Zorp& z) {
  std::string position;
  if (!PositionEntry(z, Mid(z.stn.Line(0), 19, 18), position)) return;
  std::string line = WithPosition(z.stn.Line(0), position);
  if (!EditReport(z, line)) return;
  StoreRow(z, 0, line);
  // Restarts the fast period and makes the position report due now.
  z.sched.PosPeriod = 5;
  z.sched.PosDue = Now(z);
  z.stn.HookedStn = 0;
}

// The last letter selects the reading: M adds the magnetic variation, R adds the own heading, and
// anything else is taken as typed. With an own heading of 350, 20R gives 370 and is stored as 10.
void HeadingEntry(Zorp& z) {
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Vehicle heading (End with M for magnetic)");
  if (answer.empty()) return;
  const char last = answer.back();
  double heading = Val(answer);
  if (last == 'M') {
    heading += z.set.MagVariation;
  } else if (last == 'R') {
    // An own heading of 0 counts as not set, so a relative bearing has nothing to be added to and
    // 0 is stored after the warning.
    if (z.gps.OwnHeading == 0) {
      ShowPromptNotice(z, "Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!");
      Cue(z, 1);
      Wait(z, 2);
      heading = 0;
    } else {
      heading += z.gps.OwnHeading;
    }
  }
  if (heading > 360) heading -= 360;
  if (heading < 0) heading += 360;
  SetMid(z.stn.Line(0), 38, Fmt0(heading, 3));
  z.gps.OwnHeading = heading;
}

void StatusEntry(Zorp& z) {
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Enter your STATUS text (or NONE)");
  if (answer.empty()) return;
  StationTable& t = z.stn;
  // This layout puts ">" in column 18 and the text from column 26, where SendStatus looks for
  // them. NONE is stored like other text, and SendStatus then holds the report back.
  t.BeaconList[0] = Line80(Left(t.Line(0), 9) + " " + t.LocalStamp7 + ">" + t.ZuluStamp + answer);
  z.sched.StatusPeriod = 8;
  z.sched.StatusDue = Now(z);
}

void GroupsEntry(Zorp& z, std::string& groups, std::string_view prompt) {
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, prompt);
  if (!answer.empty()) groups = answer;
}

void MyMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "INPUT MY:  BLTNgroups, MSGgroups, Heading,  Posit,  Radar,  Status");
  if (key == "B") GroupsEntry(z, z.set.BltnGroups, "Enter BULLETIN Group calls separated by commas");
  else if (key == "M") GroupsEntry(z, z.set.MsgGroups, "Enter MSG groups separated by commas");
  else if (key == "H") HeadingEntry(z);
  else if (key == "P") OwnPositionEntry(z);
  else if (key == "S") StatusEntry(z);
}

void AddObject(Zorp& z) {
  // The starting position is the map cursor, so the map page has to be up.
  if (!MapShown(z)) return;
  std::string position;
  if (!PositionEntry(z, FormatPosition(z.view.CursorLat, z.view.CursorLon, '/'), position)) return;
  std::string name;
  double number = 0;
  AskLine(z, name, number, "Enter callsign or object name to add");
  name = Left(Trim(name), 9);
  if (Trim(name).empty()) return;
  const std::string call9 = PadTo(name, 9);
  // The call fills columns 1-9, "+" stands in 11, the time in 12-18, the position in 19-36 and the
  // symbol in 37.
  std::string line = Line80(call9 + " +" + z.stn.ZuluStamp + position + "/object" + Spaces(30));
  if (!EditReport(z, line)) return;
  // A row already bearing this name is reused. Row 0 is the own station, so a result below 1 is
  // never written to as an object.
  FindStation(z, call9);
  if (z.stn.CurStn < 1) AddStation(z, call9);
  const int row = z.stn.CurStn;
  if (row < 1) return;
  StoreRow(z, row, line);
  z.stn.XmtState(row) = 5;
  z.stn.XmtTime(row) = Now(z);
}

}  // namespace

bool PositionEntry(Zorp& z, std::string_view start, std::string& accepted) {
  std::string text = PadTo(start, 18);
  // Two empty answers accept this starting text if it is well formed, including the digits blanked
  // for the scale.
  BlankForScale(text, z.set.ViewRange);
  for (;;) {
    std::string answer;
    double number = 0;
    AskLine(z, answer, number, "Latitude [" + Left(text, 8) + "]");
    const bool latGiven = !answer.empty();
    if (latGiven) {
      // The template clears the old digits first, so a short answer leaves blanks behind it. It
      // stops before column 8, so 4903.50 typed without a letter keeps the earlier N or S.
      SetMid(text, 1, "00  .  ");
      SetMid(text, 1, answer);
    }
    AskLine(z, answer, number, "Longitude [" + Mid(text, 10) + "]");
    const bool lonGiven = !answer.empty();
    if (lonGiven) {
      SetMid(text, 10, "000  .  ");
      SetMid(text, 10, answer);
    }
    if (GoodPosition(text)) {
      accepted = text;
      return true;
    }
    // Two empty answers to a text that cannot be sent: the operator has given up.
    if ((!latGiven && !lonGiven) || z.io.Ending()) return false;
    ShowPromptNotice(z, std::string(BadFormat) + "\x07");
    std::string key;
    WaitKey(z, key);
    Wait(z, 2);
  }
}

void InputMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos, Up-pos");
  std::string& own = z.stn.Line(0);
  if (key == "A") {
    AddObject(z);
  } else if (key == "D") {
    EnterDfReport(z, own);
  } else if (key == "M") {
    MyMenu(z);
  } else if (key == "P") {
    // The row is edited in place, and the position report carries the columns from 38 on, so it is
    // made due now.
    EncodePhgDfs(z, own, true);
    z.sched.PosDue = Now(z);
  }
}

namespace {

// A row whose report the operator completed and confirmed: stored, and sent soon when it is the own
// station or an own object.
void StoreEdited(Zorp& z, int row, const std::string& line) {
  StationTable& t = z.stn;
  StoreRow(z, row, line);
  // AddObject writes "+" in this column. A row of another type is stored but not scheduled.
  const char type = At(line, 11);
  if (row == 0) {
    z.sched.PosPeriod = 5;
    z.sched.PosDue = Now(z);
  } else if (type == '+' || type == '_') {
    t.XmtState(row) = 5;
    t.XmtTime(row) = Now(z);
  }
}

}  // namespace

void MoveStationToCursor(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row < 0 || row > t.StnCount) return;
  const std::string& old = t.Line(row);
  // The new line is a separate string, so the row stays unchanged if the editor is left without
  // confirming.
  std::string line = WithPosition(old, FormatPosition(z.view.CursorLat, z.view.CursorLon, At(old, 27)));
  if (!EditReport(z, line)) return;
  StoreEdited(z, row, line);
}

void EditAsObject(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row < 0 || row > t.StnCount) return;
  // Copied before the prompts run, so the new line is built from the row as it stood when editing
  // began.
  const std::string old = t.Line(row);
  std::string position;
  if (!PositionEntry(z, Mid(old, 19, 18), position)) return;
  std::string line = WithPosition(old, position);
  if (!EditReport(z, line)) return;
  StoreEdited(z, row, line);
}

}  // namespace zorp
