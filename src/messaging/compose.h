// Outgoing messages the operator writes and erases.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// The message entry command ("S", F2).
void ComposeMessage(Zorp& z);
// The message entry command with call9 as the default addressee (a station picked on a list page).
void ComposeMessageTo(Zorp& z, std::string_view call9);
// "Erase which OUTGOING line number" ("E").
void EraseOutgoing(Zorp& z);

}  // namespace zorp
