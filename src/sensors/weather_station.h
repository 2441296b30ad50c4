// Weather-station records and weather reports: the parser shared by the own station and the raw
// records other stations transmit, and the positionless weather report of another station.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Reads one record from the weather station on the device port (text lines, or the Davis LOOP poll)
// and writes its weather text into stationLine from column 37, with ZuluStamp at columns 12-18. A
// record of a wrong length is shown in the wide top slot and changes nothing.
void ReadWeatherStation(Zorp& z, std::string& stationLine);

// The device-port reader's hand-off for a configured weather station: reads it into the own row,
// stores the row and shows its weather.
void ReadWxDevice(Zorp& z);

// Parses one weather-station record. local is true for the own station; rawKind is 0 for the own
// station and, for a received raw record, its length class (14 "#", 42 "!!", 49 "$ULT"). result
// receives the weather text (columns 37 on of a station line) or the rejection text.
void ParseWeather(Zorp& z, std::string_view record, bool local, int rawKind, std::string& result);
// A "_" report without position from a known station (the "_" at start): builds NewLine from the
// station's row with "%" in column 10 and sets PositionReady.
void DecodePositionlessWeather(Zorp& z, std::string_view info, int start);

// The four display texts of a weather text (a station line from column 37), in mph and degrees F,
// or kph and degrees C with UseKm. The map's weather labels use them.
struct WeatherTexts {
  std::string wind, temperature, other, pressure;
};
WeatherTexts WeatherSummary(const Zorp& z, std::string_view text);
// A row's weather (or "No WX reported") in the wide top status slot, after its call.
void ShowWeather(Zorp& z, int row);
// WX-Enter: the operator types the own weather; it goes out at once.
void EnterWeather(Zorp& z);

}  // namespace zorp
