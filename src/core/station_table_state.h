// The station table's state: parallel fixed-size arrays indexed by row, row 0 the own station.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zorp {

constexpr int StnCapacity = 101;
constexpr int ListRows = 80;      // BeaconList and TrafficList rows 0..80
constexpr int ListKeep = 78;

// A row's position as last read, with the text it was read from (columns 19-36).
struct RowPlace {
  std::array<char, 18> text{};
  bool read = false;
  bool known = false;  // a position other than "0000.00"
  double lat = 0, lon = 0;
};

struct StationTable {
  // Rows are addressed by the int row numbers the algorithms use; one place turns them into indices.
  std::string& Line(int row) { return StnLine[static_cast<size_t>(row)]; }
  const std::string& Line(int row) const { return StnLine[static_cast<size_t>(row)]; }
  std::string& Path(int row) { return StnPath[static_cast<size_t>(row)]; }
  const std::string& Path(int row) const { return StnPath[static_cast<size_t>(row)]; }
  std::string& Hist(int row) { return StnHist[static_cast<size_t>(row)]; }
  const std::string& Hist(int row) const { return StnHist[static_cast<size_t>(row)]; }
  std::string& Beacon(int row) { return BeaconList[static_cast<size_t>(row)]; }
  const std::string& Beacon(int row) const { return BeaconList[static_cast<size_t>(row)]; }
  std::string& Traffic(int row) { return TrafficList[static_cast<size_t>(row)]; }
  const std::string& Traffic(int row) const { return TrafficList[static_cast<size_t>(row)]; }

  std::vector<std::string> StnLine = std::vector<std::string>(StnCapacity + 2, std::string(80, ' '));
  std::vector<std::string> StnPath = std::vector<std::string>(StnCapacity + 2, std::string(50, ' '));
  std::vector<std::string> StnHist = std::vector<std::string>(StnCapacity + 3, std::string(23, ' '));
  std::vector<double> StnXmtTime = std::vector<double>(StnCapacity + 1, 0.0);
  std::vector<int> StnXmtState = std::vector<int>(StnCapacity + 1, 0);
  std::vector<RowPlace> RowPlaces = std::vector<RowPlace>(StnCapacity + 2);  // see RowPosition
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
};

}  // namespace zorp
