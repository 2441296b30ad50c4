// Objects, items, vicinity placement, beacon and status texts, raw weather records, net-minimize.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

void DecodeObject(Zorp& z, std::string& line, int g, int c, std::string& call9, bool accept);
// Places a station without a position near its first digipeater; true when it did.
bool PlaceInVicinity(Zorp& z, std::string& line, int g, int c);
void StoreBeacon(Zorp& z, std::string_view call9, std::string_view text);
void DecodeRawWeather(Zorp& z, std::string& line, int start);
// The remote net-minimize command ("ZORPM>" information field, header colon at c).
void ApplyNetMinimize(Zorp& z, std::string_view line, int c);

}  // namespace zorp
