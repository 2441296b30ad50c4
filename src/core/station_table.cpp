#include "core/station_table.h"

#include <algorithm>
#include <utility>

#include "core/notices.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/whole_number.h"
#include "core/zorp.h"
#include "decode/report.h"

namespace zorp {

namespace {

// Row r + 1 moves into row r in all five arrays.
void CopyRow(StationTable& t, int to, int from) {
  t.Line(to) = t.Line(from);
  t.Path(to) = t.Path(from);
  t.Hist(to) = t.Hist(from);
  t.StnXmtTime[static_cast<size_t>(to)] = t.StnXmtTime[static_cast<size_t>(from)];
  t.StnXmtState[static_cast<size_t>(to)] = t.StnXmtState[static_cast<size_t>(from)];
}

void SwapRows(StationTable& t, int a, int b) {
  std::swap(t.Line(a), t.Line(b));
  std::swap(t.Path(a), t.Path(b));
  std::swap(t.Hist(a), t.Hist(b));
  std::swap(t.StnXmtTime[static_cast<size_t>(a)], t.StnXmtTime[static_cast<size_t>(b)]);
  std::swap(t.StnXmtState[static_cast<size_t>(a)], t.StnXmtState[static_cast<size_t>(b)]);
}

// Removes a row from all five arrays and fixes the indexes that point into the table.
void RemoveRow(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row < 1 || row > t.StnCount) return;
  --t.StnCount;
  for (int r = row; r <= t.StnCount; ++r) CopyRow(t, r, r + 1);
  if (t.HookedStn == row) t.HookedStn = -1;
  else if (row < t.HookedStn) --t.HookedStn;
  if (row < z.gps.NmeaStn) {
    --z.gps.NmeaStn;
    if (z.gps.NmeaStn == 0) z.gps.NmeaStn = -1;
  }
  t.SelectedStn = -1;
}

// The one-key question of DeleteStation.
std::string AskYesNo(Zorp& z, std::string_view question) {
  std::string answer;
  AskKey(z, answer, question);
  return answer;
}

void DropFirstListRow(std::vector<std::string>& list, int& count) {
  for (int r = 1; r < count; ++r) list[static_cast<size_t>(r)] = list[static_cast<size_t>(r + 1)];
  --count;
}

int DaysIn(int month) {
  if (month == 2) return 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

std::string Two(int n) { return Fmt0(n, 2); }

}  // namespace

bool RowPosition(StationTable& t, int row, double& lat, double& lon) {
  const std::string& line = t.Line(row);
  RowPlace& memo = t.RowPlaces[static_cast<size_t>(row)];
  if (line.size() < 36) return ReadPosition(line, lat, lon);  // never so in the table: rows are 80 wide
  const std::string_view text = std::string_view(line).substr(18, memo.text.size());
  if (!memo.read || !std::equal(text.begin(), text.end(), memo.text.begin())) {
    memo.known = ReadPosition(line, memo.lat, memo.lon);
    memo.read = true;
    std::copy(text.begin(), text.end(), memo.text.begin());
  }
  lat = memo.lat;
  lon = memo.lon;
  return memo.known;
}

std::string Line80(std::string_view s) { return PadTo(s, 80); }

void FindStation(Zorp& z, std::string_view call9) {
  const StationTable& t = z.stn;
  for (int r = 0; r <= t.StnCount; ++r) {
    if (std::string_view(t.Line(r)).substr(0, 9) == call9) {
      z.stn.CurStn = r;
      return;
    }
  }
  z.stn.CurStn = -1;
}

void AddStation(Zorp& z, std::string_view call9) {
  StationTable& t = z.stn;
  t.NewStnFlag = true;
  ++t.StnCount;
  if (At(z.rx.UpdateLabel, 4) != '-') z.rx.UpdateLabel = "Add:";
  if (t.StnCount >= StnCapacity) {
    t.StnCount = StnCapacity;
    // A marked station in row 2 moves behind all others before the oldest row gives way, so only
    // the station in row 1 is lost. StnCount still counts the new row's slot here.
    if (At(t.Line(2), 10) != ' ')
      for (int r = 2; r < t.StnCount - 1; ++r) SwapRows(t, r, r + 1);
    RemoveRow(z, 1);
    if (!t.FullWarned) {
      Framebuffer& fb = z.io.screen();
      fb.Locate(z.ui.ScreenRows - 3, 1);
      fb.Print("Arrays full.  Beginning to overwrite old stns.  Use ZORPbig.EXE for more room.");
      t.FullWarned = true;
    }
  } else {
    SendMorse(z, "N");
  }
  const int r = t.StnCount;
  t.CurStn = r;
  t.Line(r) =
      Line80(PadTo(call9, 9) + " @" + t.ZuluStamp + "0000.00N/00000.00W/");
  t.Hist(r) = Spaces(23);
  t.Path(r) = Spaces(50);
  t.StnXmtTime[static_cast<size_t>(r)] = 0;
  t.StnXmtState[static_cast<size_t>(r)] = 8;
}

void DeleteStation(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row == 999) {
    row = 1;
  } else if (row >= 1 && row <= t.StnCount && At(t.Line(row), 11) == '+') {
    if (AskYesNo(z, "KILL from everyone elses screen too (Y/N) [N]") == "Y") {
      SetMid(t.Line(row), 11, "_");
      t.StnXmtState[static_cast<size_t>(row)] = 8;
      t.StnXmtTime[static_cast<size_t>(row)] = z.io.clock().Timer();
      return;
    }
  }
  RemoveRow(z, row);
}

void FindBeacon(Zorp& z, std::string_view call9) {
  const StationTable& t = z.stn;
  for (int r = 0; r <= t.BeaconCount; ++r) {
    if (std::string_view(t.Beacon(r)).substr(0, 9) == call9) {
      z.stn.CurBeacon = r;
      return;
    }
  }
  z.stn.CurBeacon = -1;
}

void AddBeacon(Zorp& z, std::string_view call9, std::string_view text) {
  StationTable& t = z.stn;
  if (t.BeaconCount + 1 >= ListKeep + 1) DropFirstListRow(t.BeaconList, t.BeaconCount);
  ++t.BeaconCount;
  t.CurBeacon = t.BeaconCount;
  t.Beacon(t.BeaconCount) =
      Line80(PadTo(call9, 9) + " " + t.LocalStamp7 + std::string(text));
}

void AddTraffic(Zorp& z, std::string_view line) {
  StationTable& t = z.stn;
  if (t.TrafficCount + 1 >= ListKeep + 1) DropFirstListRow(t.TrafficList, t.TrafficCount);
  ++t.TrafficCount;
  t.Traffic(t.TrafficCount) = Line80(line);
}

void OrderStations(Zorp& z) {
  StationTable& t = z.stn;
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo("Ordering LATEST STATUS with latest last....", 80), fb.Foreground(), 0);
  // Insertion sorts by adjacent exchanges: oldest first, and equal keys keep their order (an
  // exchange with every later row would reorder equal stamps).
  for (int i = 2; i <= t.BeaconCount; ++i)
    for (int j = i; j > 1 && Mid(t.Beacon(j), 11, 6) <
                                 Mid(t.Beacon(j - 1), 11, 6); --j)
      std::swap(t.Beacon(j), t.Beacon(j - 1));
  fb.TextAt(z.ui.ScreenRows, 1, PadTo("Ordering POSITS list with latest last...", 80), fb.Foreground(), 0);
  for (int i = 2; i <= t.StnCount; ++i)
    for (int j = i; j > 1 && Mid(t.Line(j), 12, 6) <
                                 Mid(t.Line(j - 1), 12, 6); --j) {
      SwapRows(t, j, j - 1);
      if (t.HookedStn == j) t.HookedStn = j - 1;
      else if (t.HookedStn == j - 1) t.HookedStn = j;
    }
}

void RollHistory(Zorp& z) {
  StationTable& t = z.stn;
  const int hour = z.io.clock().Now().hour;
  t.Hist(0) = std::string(1, static_cast<char>(32 + hour)) + Left(t.Hist(0), 22);
  for (int r = 1; r <= StnCapacity + 2; ++r)
    t.Hist(r) = " " + Left(t.Hist(r), 22);
}

void CountPacket(Zorp& z, int row) {
  if (row < 1 || row > StnCapacity + 2) return;
  std::string& h = z.stn.Hist(row);
  if (h.empty()) h = Spaces(23);
  if (static_cast<unsigned char>(h[0]) < 127) h[0] = static_cast<char>(h[0] + 1);
}

std::string ZuluOf(int month, int day, int hour, int minute, double timeZone, bool clockIsUtc) {
  // A zone beyond a whole day either way is a bad setting; held there, one wrap of the day suffices.
  if (!clockIsUtc) hour -= ClampToInt(timeZone, -24, 24);
  if (hour < 0) {
    hour += 24;
    // Day 0 would be no date at all: the previous month's last day is meant.
    if (--day < 1) day = DaysIn(month == 1 ? 12 : month - 1);
  } else if (hour >= 24) {
    hour -= 24;
    ++day;
    if (day > DaysIn(month)) day = 1;
  }
  return Two(day) + Two(hour) + Two(minute) + "z";
}

void UpdateStamps(Zorp& z) {
  // The machine knows its zone: the offset follows it, summer time included.
  if (z.set.FollowSystemZone != 0) z.set.TimeZone = z.io.clock().UtcOffsetHours();
  const LocalTime t = z.io.clock().Now();
  z.stn.LocalStamp = Two(t.day) + Two(t.hour) + Two(t.minute);
  z.stn.LocalStamp7 = z.stn.LocalStamp + " ";
  z.stn.ZuluStamp = ZuluOf(t.month, t.day, t.hour, t.minute, z.set.TimeZone, z.set.ClockIsUtc != 0);
}

}  // namespace zorp
