// The station's own reports: position, status, objects and the meteor-scatter burst, built from the
// station table each time they go out.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Builds and sends the own position report; restarts the fast position period when the reported
// position, symbol or comment changed. Nothing goes out for an unset position, in RivOzi mode or
// while the TNC sends the GPS data itself.
void SendPosition(Zorp& z);
// Builds and sends the status report (re-arming the TNC first unless the operator forced the send).
void SendStatus(Zorp& z);
// Builds and sends one own object (nothing while uplinks are off).
void SendObject(Zorp& z, int row);
// One meteor-scatter decision: in the chosen sector of the minute and with the duty-cycle odds, a
// burst of short status packets.
void SendMscatter(Zorp& z);

// The meteor-scatter questions asked when the format is set: beam heading, power, beacon text, duty
// cycle and the sector of the minute to transmit in (empty answers keep the values held).
void MeteorScatterSetup(Zorp& z);

// True when the own station reports by hand from a fixed place (not moving, no GPS or weather
// station feeding the row).
bool FixedStation(const Zorp& z);
// The compressed form of a station line's position, symbol, course/speed (or range) and comment.
std::string CompressedForm(std::string_view row);
// The range in miles of a "PHG", "DFS" or "Rng" field (the 7 characters at column 38); 10 otherwise.
double PhgRange(std::string_view ext);
// Own transmissions are allowed: not switched off by hand or by a remote quiet command, and a TNC
// port is in use.
bool TransmitOn(const Zorp& z);
// Latitude (north positive) and longitude (west positive) of a station line's position text.
double RowLatitude(std::string_view row);
double RowLongitude(std::string_view row);
// The map page is on screen.
bool MapOnScreen(const Zorp& z);

}  // namespace zorp
