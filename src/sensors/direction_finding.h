// Direction finding: bearings, beam headings and the DF unit.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// Reads the DF unit (port 2, or the TNC port 1 for the DFSP unit) and writes its averaged bearing
// report into stationLine; elapsed is the time since the previous reading. A unit that sent no
// usable sample leaves the line as it was.
void ReadDfUnit(Zorp& z, std::string& stationLine, double elapsed, int port);

// The device-port reader's hand-off for a DF unit on the device port: its bearing into the own row.
void ReadDfDevice(Zorp& z);

// The three letters of the own call before its SSID or trailing blank, which name DF-plot objects
// and fade points.
std::string OwnCallLetters(const Zorp& z);

// Cancels a beam heading older than 7200 s, with the row-0 comment "Beam heading canceled after 2
// hours" (the hourly housekeeping task).
void CancelStaleBeamHeading(Zorp& z);

}  // namespace zorp
