// The station table's state: parallel arrays addressed by row, row 0 the own station.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorp {

// The table's size (StationRows): the own station's row and the heard rows together.
constexpr int DefaultStationRows = 101;
constexpr int MinStationRows = 3;
constexpr int MaxStationRows = 100000;
constexpr int ListRows = 80;  // BeaconList and TrafficList rows 0..80
constexpr int ListKeep = 78;

// A row's position as last read, with the text it was read from (columns 19-36).
struct RowPlace {
  std::array<char, 18> text{};
  bool read = false;
  bool known = false;  // a position other than "0000.00"
  double lat = 0, lon = 0;
};

// Columns 1-9 of a row as one key.
struct CallKey {
  std::uint64_t head = 0;
  std::uint8_t last = 0;
  bool operator==(const CallKey&) const = default;
  static CallKey Of(std::string_view call9) {
    CallKey k;
    std::memcpy(&k.head, call9.data(), 8);
    k.last = static_cast<std::uint8_t>(call9[8]);
    return k;
  }
};
struct CallKeyHash {
  size_t operator()(const CallKey& k) const {
    std::uint64_t h = (k.head ^ (std::uint64_t{k.last} << 56)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

struct StationTable {
  StationTable() { Allocate(DefaultStationRows); }

  // StnCapacity: the heard rows are 1 .. Capacity() - 1 once an insertion completes; row Capacity()
  // is the scratch row a one-time point is plotted from, Capacity() + 2 the queries' history.
  int Capacity() const { return capacity_; }
  // Rows 0 .. LineRows() - 1 have a line and a path.
  int LineRows() const { return capacity_ + 2; }
  // Clears the table and sizes it for a capacity (StationRows, clamped to its range).
  void Allocate(int capacity);
  // Sizes it anew keeping row 0, the queries' history and the newest rows that fit; returns how many
  // of the oldest rows gave way.
  int Resize(int capacity);

  // Rows 1 .. Capacity() - 1 live in a ring, so the oldest gives way without moving the others;
  // every other row is its own slot.
  size_t Slot(int row) const {
    const auto u = static_cast<size_t>(static_cast<unsigned>(row - 1));
    if (u < ring_) {
      const size_t s = head_ + u;
      return (s >= ring_ ? s - ring_ : s) + 1;
    }
    return static_cast<size_t>(row);
  }
  int RowOfSlot(size_t slot) const {
    if (slot >= 1 && slot <= ring_) return static_cast<int>((slot - 1 + ring_ - head_) % ring_) + 1;
    return static_cast<int>(slot);
  }

  std::string& Line(int row) { return lines_[Slot(row)]; }
  const std::string& Line(int row) const { return lines_[Slot(row)]; }
  std::string& Path(int row) { return paths_[Slot(row)]; }
  const std::string& Path(int row) const { return paths_[Slot(row)]; }
  std::string& Hist(int row) { return hists_[Slot(row)]; }
  const std::string& Hist(int row) const { return hists_[Slot(row)]; }
  double& XmtTime(int row) { return xmtTimes_[Slot(row)]; }
  double XmtTime(int row) const { return xmtTimes_[Slot(row)]; }
  int& XmtState(int row) { return xmtStates_[Slot(row)]; }
  int XmtState(int row) const { return xmtStates_[Slot(row)]; }
  RowPlace& Place(int row) { return places_[Slot(row)]; }  // see RowPosition
  std::string& Beacon(int row) { return BeaconList[static_cast<size_t>(row)]; }
  const std::string& Beacon(int row) const { return BeaconList[static_cast<size_t>(row)]; }
  std::string& Traffic(int row) { return TrafficList[static_cast<size_t>(row)]; }
  const std::string& Traffic(int row) const { return TrafficList[static_cast<size_t>(row)]; }

  // Every row's line, path and history blanked (the slots, whatever their rows).
  void BlankRows();

  // Row order moves: the ring turns by one (row 1 becomes the last ring row); two rows trade places.
  void TurnRing() { head_ = head_ + 1 == ring_ ? 0 : head_ + 1; }
  void SwapRows(int a, int b);

  // The call index: columns 1-9 of rows 1 .. StnCount -> slot, kept in step by the table's own
  // operations; rows written from outside are caught by IndexRow, or by a changed StnCount.
  int IndexedRow(std::string_view call9);  // the first row 1 .. StnCount holding call9, -1 when none
  void IndexRow(int row);                  // a row's columns 1-9 may have been written from outside
  void Reindex() { Rebuild(); }            // rows 1 .. StnCount were written from outside
  // Lookups that found the index out of step with a row (and rebuilt it): none while every writer
  // tells the index.
  long StaleHits() const { return staleHits_; }
  // For the table's own operations: the index brought up to StnCount; a row's key taken in or out;
  // StnCount as it now stands taken as known.
  void Sync() {
    if (StnCount != indexedCount_) Rebuild();
  }
  void AddRowKey(int row) { AddKey(Slot(row)); }
  void DropRowKey(int row) { DropKey(Slot(row)); }
  void IndexCount() { indexedCount_ = StnCount; }
  // Rows 1 .. order.size() become the rows order names, in that order.
  void Reorder(const std::vector<int>& order);

  int StnCount = 0;
  int CurStn = -1;
  int HookedStn = -1;
  int SelectedStn = -1;
  bool FullWarned = false;
  bool NewStnFlag = false;

  std::vector<std::string> BeaconList = std::vector<std::string>(ListRows + 1, std::string(80, ' '));
  int BeaconCount = 0;
  int CurBeacon = -1;
  std::vector<std::string> TrafficList = std::vector<std::string>(ListRows + 1, std::string(80, ' '));
  int TrafficCount = 0;
  bool LogSaveRequested = false;  // the traffic list is about to drop unsaved rows: write the log
  std::string LastLoggedTraffic;  // a traffic row remembered at the last log save ("" before the first)

  std::string LocalStamp = "010000";
  std::string LocalStamp7 = "010000 ";
  std::string ZuluStamp = "010500z";

 private:
  struct Entry {
    int slot = 0;   // with count 1, the slot holding the call
    int count = 0;  // rows holding the call; above 1 a scan finds the first
  };
  void AddKey(size_t slot);
  void DropKey(size_t slot);
  void Rebuild();

  int capacity_ = 0;
  size_t ring_ = 0;
  size_t head_ = 0;
  std::vector<std::string> lines_, paths_, hists_;
  std::vector<double> xmtTimes_;
  std::vector<int> xmtStates_;
  std::vector<RowPlace> places_;
  std::unordered_map<CallKey, Entry, CallKeyHash> index_;
  std::vector<CallKey> slotKeys_;          // the key each slot is indexed under
  std::vector<std::uint8_t> slotIndexed_;  // whether it is (rows 1 .. indexedCount_ with a 9-character call)
  int indexedCount_ = 0;                   // StnCount as the index knows it
  long staleHits_ = 0;
};

}  // namespace zorp
