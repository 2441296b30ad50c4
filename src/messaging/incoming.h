// Incoming messages and acknowledgements: every message the receiver recognises, in the standard
// form or one of the older ones, comes here.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// line is the monitored line; c the position of the ":" that starts the addressee field (the header
// colon, or one past it for the standard ":ADDRESSEE:" form); call9 the sender padded to 9.
void HandleMessage(Zorp& z, std::string_view line, int c, std::string_view call9);
// Files a message between other stations (line and c as above) in the TrafList ring, unless it is an
// acknowledgement or its text is held already.
void StoreOthersTraffic(Zorp& z, std::string_view line, int c, std::string_view call9);

}  // namespace zorp
