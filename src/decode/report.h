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

}  // namespace zorp
