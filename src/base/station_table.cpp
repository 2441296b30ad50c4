// The station table's rows, ring and call index, and the operations that add, find, move and drop rows.
#include "base/station_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"

namespace zorp {

void StationTable::Allocate(int capacity) {
  capacity_ = std::clamp(capacity, MinStationRows, MaxStationRows);
  ring_ = static_cast<size_t>(capacity_ - 1);
  head_ = 0;
  const size_t slots = static_cast<size_t>(capacity_) + 3;
  lines_.assign(slots, std::string(80, ' '));
  paths_.assign(slots, std::string(50, ' '));
  hists_.assign(slots, std::string(23, ' '));
  xmtTimes_.assign(slots, 0.0);
  xmtStates_.assign(slots, 0);
  places_.assign(slots, RowPlace{});
  slotKeys_.assign(slots, CallKey{});
  slotIndexed_.assign(slots, 0);
  index_.clear();
  index_.reserve(ring_);
  StnCount = indexedCount_ = 0;
  CurStn = HookedStn = SelectedStn = -1;
}

int StationTable::Resize(int capacity) {
  capacity = std::clamp(capacity, MinStationRows, MaxStationRows);
  if (capacity == capacity_) return 0;
  const int keep = std::min(StnCount, capacity - 1), dropped = StnCount - keep;
  struct Row {
    std::string line, path, hist;
    double time = 0;
    int state = 0;
  };
  auto take = [this](int r) {
    const size_t s = Slot(r);
    return Row{std::move(lines_[s]), std::move(paths_[s]), std::move(hists_[s]), xmtTimes_[s], xmtStates_[s]};
  };
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(keep) + 1);
  rows.push_back(take(0));
  for (int r = dropped + 1; r <= StnCount; ++r) rows.push_back(take(r));
  std::string queries = std::move(hists_[Slot(capacity_ + 2)]);
  const int cur = CurStn, hooked = HookedStn, selected = SelectedStn;
  Allocate(capacity);
  for (size_t i = 0; i < rows.size(); ++i) {
    const size_t s = Slot(static_cast<int>(i));
    lines_[s] = std::move(rows[i].line);
    paths_[s] = std::move(rows[i].path);
    hists_[s] = std::move(rows[i].hist);
    xmtTimes_[s] = rows[i].time;
    xmtStates_[s] = rows[i].state;
  }
  hists_[Slot(capacity_ + 2)] = std::move(queries);
  StnCount = keep;
  // A table with room again announces its next first overwrite.
  if (keep < capacity - 1) FullWarned = false;
  Rebuild();
  auto follow = [dropped](int row) { return row <= 0 ? row : row > dropped ? row - dropped : -1; };
  CurStn = follow(cur);
  HookedStn = follow(hooked);
  SelectedStn = follow(selected);
  return dropped;
}

void StationTable::BlankRows() {
  for (size_t i = 1; i < lines_.size(); ++i) {
    lines_[i].assign(80, ' ');
    paths_[i].assign(50, ' ');
    hists_[i].assign(23, ' ');
  }
  Rebuild();
}

void StationTable::AddKey(size_t slot) {
  const std::string& line = lines_[slot];
  // A row shorter than a call matches no call.
  if (line.size() < 9) return;
  const CallKey key = CallKey::Of(line);
  Entry& e = index_[key];
  if (e.count++ == 0) e.slot = static_cast<int>(slot);
  slotKeys_[slot] = key;
  slotIndexed_[slot] = 1;
}

void StationTable::DropKey(size_t slot) {
  if (!slotIndexed_[slot]) return;
  slotIndexed_[slot] = 0;
  const auto it = index_.find(slotKeys_[slot]);
  if (it == index_.end()) return;
  Entry& e = it->second;
  if (--e.count == 0) index_.erase(it);
  else if (e.count == 1) e.slot = -1;  // the other row is found again when asked for
}

void StationTable::Rebuild() {
  index_.clear();
  std::fill(slotIndexed_.begin(), slotIndexed_.end(), 0);
  const int count = std::min(StnCount, capacity_ + 2);
  for (int r = 1; r <= count; ++r) AddKey(Slot(r));
  indexedCount_ = StnCount;
}

void StationTable::SwapRows(int a, int b) {
  const size_t sa = Slot(a), sb = Slot(b);
  std::swap(lines_[sa], lines_[sb]);
  std::swap(paths_[sa], paths_[sb]);
  std::swap(hists_[sa], hists_[sb]);
  std::swap(xmtTimes_[sa], xmtTimes_[sb]);
  std::swap(xmtStates_[sa], xmtStates_[sb]);
  std::swap(places_[sa], places_[sb]);
  std::swap(slotKeys_[sa], slotKeys_[sb]);
  std::swap(slotIndexed_[sa], slotIndexed_[sb]);
  for (const size_t s : {sa, sb}) {
    if (!slotIndexed_[s]) continue;
    const auto it = index_.find(slotKeys_[s]);
    if (it != index_.end() && it->second.count == 1) it->second.slot = static_cast<int>(s);
  }
}

void StationTable::Reorder(const std::vector<int>& order) {
  const size_t n = order.size();
  std::vector<std::string> lines(n), paths(n), hists(n);
  std::vector<double> times(n);
  std::vector<int> states(n);
  std::vector<RowPlace> places(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t s = Slot(order[i]);
    lines[i] = std::move(lines_[s]);
    paths[i] = std::move(paths_[s]);
    hists[i] = std::move(hists_[s]);
    times[i] = xmtTimes_[s];
    states[i] = xmtStates_[s];
    places[i] = places_[s];
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t s = Slot(static_cast<int>(i) + 1);
    lines_[s] = std::move(lines[i]);
    paths_[s] = std::move(paths[i]);
    hists_[s] = std::move(hists[i]);
    xmtTimes_[s] = times[i];
    xmtStates_[s] = states[i];
    places_[s] = places[i];
  }
  Rebuild();
}

int StationTable::IndexedRow(std::string_view call9) {
  Sync();
  if (call9.size() != 9) return -1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto it = index_.find(CallKey::Of(call9));
    if (it == index_.end()) return -1;
    Entry& e = it->second;
    if (e.count == 1 && e.slot >= 0) {
      const auto slot = static_cast<size_t>(e.slot);
      const int row = RowOfSlot(slot);
      if (row >= 1 && row <= StnCount && SameText(LeftView(lines_[slot], 9), call9)) return row;
      ++staleHits_;  // a row was rewritten behind the index's back
      Rebuild();
      continue;
    }
    // The call is held more than once (a reloaded file may say so): the first row is meant.
    for (int r = 1; r <= StnCount; ++r) {
      if (SameText(LeftView(Line(r), 9), call9)) {
        if (e.count == 1) e.slot = static_cast<int>(Slot(r));
        return r;
      }
    }
    Rebuild();
  }
  return -1;
}

void StationTable::IndexRow(int row) {
  if (StnCount != indexedCount_) {
    Rebuild();
    return;
  }
  if (row < 1 || row > StnCount) return;
  const size_t slot = Slot(row);
  const std::string& line = lines_[slot];
  if (slotIndexed_[slot] && line.size() >= 9 && CallKey::Of(line) == slotKeys_[slot]) return;
  DropKey(slot);
  AddKey(slot);
}

namespace {

// Removes a row from all five arrays and fixes the indexes that point into the table. Row 1 gives
// way by a turn of the ring; any other row walks to the end, the rows after it each moving up one.
void RemoveRow(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row < 1 || row > t.StnCount) return;
  t.DropRowKey(row);
  if (row == 1) t.TurnRing();
  else
    for (int r = row; r < t.StnCount; ++r) t.SwapRows(r, r + 1);
  --t.StnCount;
  t.IndexCount();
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

// Rows 2..count move up one, each by a swap of its text rather than a copy; the row that then
// follows the list is the next one written.
void DropFirstListRow(std::vector<std::string>& list, int& count) {
  for (int r = 1; r < count; ++r) list[static_cast<size_t>(r)].swap(list[static_cast<size_t>(r + 1)]);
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
  RowPlace& memo = t.Place(row);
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

int StationRowsOf(double setting) {
  if (!(setting >= 1)) return DefaultStationRows;
  return static_cast<int>(std::clamp(std::floor(setting), double{MinStationRows}, double{MaxStationRows}));
}

void ResizeStationTable(Zorp& z, int rows) {
  const int dropped = z.stn.Resize(rows);
  int& nmea = z.gps.NmeaStn;
  if (nmea > 0) nmea = nmea > dropped ? nmea - dropped : -1;
}

void FindStation(Zorp& z, std::string_view call9) {
  StationTable& t = z.stn;
  const int found = SameText(LeftView(t.Line(0), 9), call9) ? 0 : t.IndexedRow(call9);
#ifndef NDEBUG
  // The tests' builds hold the index to the scan it stands for.
  if (t.StnCount <= 5000) {
    int scanned = -1;
    for (int r = 0; r <= t.StnCount && scanned < 0; ++r)
      if (SameText(LeftView(t.Line(r), 9), call9)) scanned = r;
    if (scanned != found) {
      std::fprintf(stderr, "station index out of step: '%.*s' found in row %d, held in row %d\n",
                   static_cast<int>(call9.size()), call9.data(), found, scanned);
      std::abort();
    }
  }
#endif
  t.CurStn = found;
}

void AddStation(Zorp& z, std::string_view call9) {
  StationTable& t = z.stn;
  t.Sync();
  t.NewStnFlag = true;
  ++t.StnCount;
  if (At(z.rx.UpdateLabel, 4) != '-') z.rx.UpdateLabel = "Add:";
  if (t.StnCount >= t.Capacity()) {
    t.StnCount = t.Capacity();
    // A marked station in row 2 moves behind all others before the oldest row gives way, so only
    // the station in row 1 is lost. StnCount still counts the new row's slot here.
    if (At(t.Line(2), 10) != ' ')
      for (int r = 2; r < t.StnCount - 1; ++r) t.SwapRows(r, r + 1);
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
  // Written into the row's own strings: a new call (most lines of a busy feed) allocates nothing.
  std::string& line = t.Line(r);
  line.assign(call9);
  PadInPlace(line, 9);
  line.append(" @").append(t.ZuluStamp).append("0000.00N/00000.00W/");
  PadInPlace(line, 80);
  t.Hist(r).assign(23, ' ');
  t.Path(r).assign(50, ' ');
  t.XmtTime(r) = 0;
  t.XmtState(r) = 8;
  t.AddRowKey(r);
  t.IndexCount();
}

void DeleteStation(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row == 999) {
    row = 1;
  } else if (row >= 1 && row <= t.StnCount && At(t.Line(row), 11) == '+') {
    if (AskYesNo(z, "KILL from everyone elses screen too (Y/N) [N]") == "Y") {
      SetMid(t.Line(row), 11, "_");
      t.XmtState(row) = 8;
      t.XmtTime(row) = z.io.clock().Timer();
      return;
    }
  }
  t.Sync();
  RemoveRow(z, row);
}

void FindBeacon(Zorp& z, std::string_view call9) {
  const StationTable& t = z.stn;
  for (int r = 0; r <= t.BeaconCount; ++r) {
    if (SameText(LeftView(t.Beacon(r), 9), call9)) {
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
  // Written into the row's own string: a new beacon row allocates nothing once the list has filled.
  std::string& row = t.Beacon(t.BeaconCount);
  row.assign(LeftView(call9, 9));
  PadInPlace(row, 9);
  row.append(1, ' ').append(t.LocalStamp7).append(text);
  PadInPlace(row, 80);
}

void AddTraffic(Zorp& z, std::string_view line) {
  StationTable& t = z.stn;
  if (t.TrafficCount + 1 >= ListKeep + 1) DropFirstListRow(t.TrafficList, t.TrafficCount);
  ++t.TrafficCount;
  std::string& row = t.Traffic(t.TrafficCount);
  row.assign(LeftView(line, 80));
  PadInPlace(row, 80);
}

void OrderStations(Zorp& z) {
  StationTable& t = z.stn;
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo("Ordering LATEST STATUS with latest last....", 80), fb.Foreground(), 0);
  // Insertion sorts by adjacent exchanges: oldest first, and equal keys keep their order (an
  // exchange with every later row would reorder equal stamps).
  for (int i = 2; i <= t.BeaconCount; ++i)
    for (int j = i; j > 1 && Mid(t.Beacon(j), 11, 6) < Mid(t.Beacon(j - 1), 11, 6); --j)
      std::swap(t.Beacon(j), t.Beacon(j - 1));
  fb.TextAt(z.ui.ScreenRows, 1, PadTo("Ordering POSITS list with latest last...", 80), fb.Foreground(), 0);
  // Stations: a stable sort of the rows (what the exchanges would give), moved once.
  std::vector<int> order(static_cast<size_t>(std::max(t.StnCount, 0)));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + 1;
  std::stable_sort(order.begin(), order.end(),
                   [&t](int a, int b) { return MidView(t.Line(a), 12, 6) < MidView(t.Line(b), 12, 6); });
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == t.HookedStn) {
      t.HookedStn = static_cast<int>(i) + 1;
      break;
    }
  t.Reorder(order);
}

void RollHistory(Zorp& z) {
  StationTable& t = z.stn;
  const int hour = z.io.clock().Now().hour;
  t.Hist(0) = std::string(1, static_cast<char>(32 + hour)) + Left(t.Hist(0), 22);
  for (int r = 1; r <= t.Capacity() + 2; ++r) t.Hist(r) = " " + Left(t.Hist(r), 22);
}

void CountPacket(Zorp& z, int row) {
  if (row < 1 || row > z.stn.Capacity() + 2) return;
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

namespace {

// One of the numbers of a position text, its blank digits read as 0. Digits with at most one point,
// the common case, are read without a temporary: the digits as a whole number over a power of ten
// is one correctly rounded division, the very double Val gives.
double Number(std::string_view text, int col, int n) {
  const std::string_view field = col >= 1 && static_cast<size_t>(col - 1) < text.size()
                                     ? text.substr(static_cast<size_t>(col - 1), static_cast<size_t>(std::max(n, 0)))
                                     : std::string_view();
  double whole = 0, scale = 1;
  bool point = false, plain = !field.empty();
  for (char ch : field) {
    if (ch == ' ') ch = '0';
    if (ch >= '0' && ch <= '9') {
      whole = whole * 10 + (ch - '0');
      if (point) scale *= 10;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      plain = false;
      break;
    }
  }
  if (plain) return whole / scale;
  std::string s = Mid(text, col, n);
  for (char& ch : s)
    if (ch == ' ') ch = '0';
  return Val(s);
}

}  // namespace

bool ReadPosition(std::string_view positionText, double& latitude, double& longitude) {
  const std::string_view p = positionText.size() >= 36 ? positionText.substr(18, 18) : positionText;
  latitude = Number(p, 1, 2) + (10 * Number(p, 3, 1) + Number(p, 4, 4)) / 60;
  if (In(At(p, 8), "Ss")) latitude = -latitude;
  longitude = Number(p, 10, 3) + (10 * Number(p, 13, 1) + Number(p, 14, 4)) / 60;
  if (In(At(p, 18), "Ee")) longitude = -longitude;
  return MidView(p, 1, 7) != "0000.00";
}

}  // namespace zorp
