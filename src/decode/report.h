// Payload dispatch and plain position reports, and the store of a decoded station line.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Decodes the information field of an accepted line that is not a message (header colon at c, sender
// call9); fills NewLine and PositionReady and calls the other decoders.
void DecodeReport(Zorp& z, std::string& line, int c, std::string& call9);
// Merges NewLine into row CurStn.
void StorePosition(Zorp& z);
// The number form of a station line's position text (columns 19-36 of a line, or the 18-character
// text itself): decimal degrees, north and west positive. False when no position is known.
bool ReadPosition(std::string_view positionText, double& latitude, double& longitude);

}  // namespace zorp
