// The station table: one row per station, object or item heard, row 0 the own station, and the two
// companion lists of beacon texts and received traffic.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Sets CurStn to the first row 0..StnCount whose columns 1-9 equal call9 exactly, else -1.
void FindStation(Zorp& z, std::string_view call9);
// Appends a row for call9 (giving way to the oldest row when full) and sets CurStn to it.
void AddStation(Zorp& z, std::string_view call9);
// Removes a row, or turns an own live object into a killed one when the operator says so.
// 999 stands for row 1 without the question.
void DeleteStation(Zorp& z, int row);
// Sets CurBeacon to the BeaconList row whose columns 1-9 equal call9, else -1.
void FindBeacon(Zorp& z, std::string_view call9);
// Appends call, a blank, LocalStamp7 and text to BeaconList (dropping row 1 when full).
void AddBeacon(Zorp& z, std::string_view call9, std::string_view text);
// Appends a line to TrafficList (dropping row 1 when full).
void AddTraffic(Zorp& z, std::string_view line);
// Sorts BeaconList and the station rows oldest first; HookedStn follows its station.
void OrderStations(Zorp& z);
// Starts a new hour in every StnHist row.
void RollHistory(Zorp& z);
// Counts one packet in the current hour of a row's history, never above CHR(127).
void CountPacket(Zorp& z, int row);
// Refreshes LocalStamp, LocalStamp7 and ZuluStamp from the clock.
void UpdateStamps(Zorp& z);
// The UTC stamp (DDHHMM + "z") of a local day/hour/minute for the configured zone.
std::string ZuluOf(int month, int day, int hour, int minute, double timeZone, bool clockIsUtc);

// The position of a row's line (columns 19-36, as ReadPosition reads it): parsed once per change of
// that text, however often decoding and plotting ask. Returns whether it is known (not "0000.00").
struct StationTable;
bool RowPosition(StationTable& t, int row, double& lat, double& lon);

// The table's rows a StationRows value asks for: nothing sensible (below 1) is the 101 of old, and the
// rest is held to 3 .. 100,000.
int StationRowsOf(double setting);
// Gives the table a new size, keeping the own row and the newest rows that fit; row numbers held
// elsewhere follow their rows or become -1 when theirs gave way.
void ResizeStationTable(Zorp& z, int rows);

// An 80-character line (cut or blank-padded).
std::string Line80(std::string_view s);

// The number form of a station line's position text (columns 19-36 of a line, or the 18-character
// text itself): decimal degrees, north and west positive. False when no position is known.
bool ReadPosition(std::string_view positionText, double& latitude, double& longitude);

}  // namespace zorp
