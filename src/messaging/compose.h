// Outgoing messages the operator writes and erases.
#pragma once

namespace zorp {

struct Zorp;

// The message entry command ("S", F2).
void ComposeMessage(Zorp& z);
// "Erase which OUTGOING line number" ("E").
void EraseOutgoing(Zorp& z);

}  // namespace zorp
