// What a KISS TNC or a network feed takes from the settings when its port opens (parameters,
// digipeating, the login line).
#pragma once

#include "link/tnc_emulation.h"

namespace zorp {

struct Zorp;

// Read when a port opens, so a reconnect uses the settings of that moment and finds the call, alias
// and UNPROTO setting the program last gave its TNC. Server comments of a feed go to the note
// slot; the counts go to TncState::LinkCounts.
TncLinkSettings LinkSettingsFor(Zorp& z);

}  // namespace zorp
