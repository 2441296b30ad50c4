// Objects, items, vicinity placement, beacon and status texts, raw weather records, net-minimize.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Turns an object report (its ";" already removed, name at c + 1, flag at c + 10) into a position
// report of the object's row: rebuilds the line with the name as its source (the new colon lies at
// 10 + c - g), replaces call9 by the name and sets IsObject. Unless accept is set, the latitude
// hemisphere at c + 25 must be "N" or "S", else nothing happens.
void DecodeObject(Zorp& z, std::string& line, int g, int c, std::string& call9, bool accept);
// Places a station without a position near its first digipeater; true when it did.
bool PlaceInVicinity(Zorp& z, std::string& line, int g, int c);
void StoreBeacon(Zorp& z, std::string_view call9, std::string_view text);
// A raw weather-station record ("#" or "*" 14 characters, "!!" 42, "$ULT" 49, with the longer
// variants of the last two); start is the header colon. Any other information field is left alone.
// Leaves the sender's weather station line in NewLine with "%" in column 10.
void DecodeRawWeather(Zorp& z, std::string& line, int start);
// The remote net-minimize command ("ZORPM>" information field, header colon at c). When accepted,
// transmitting stops and MinimizeTime is set (non-zero): nothing more is to be decoded.
void ApplyNetMinimize(Zorp& z, std::string_view line, int c);
// The information field of a net-minimize command for the current hour and day, "" when the key
// has no pair of three-digit factors.
std::string NetMinimizeText(Zorp& z);

}  // namespace zorp
