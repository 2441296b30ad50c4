// Outgoing messages the operator writes and erases.
#pragma once

namespace zorp {

struct Zorp;

// The message entry command ("S", F2).
void ComposeMessage(Zorp& z);
// "Erase which OUTGOING line number" ("E").
void EraseOutgoing(Zorp& z);

// The message step of the transmit scheduler: sends the outgoing lines whose retry time has passed
// (every pending line when the pass is forced) and sets their next retry.
void MessageStep(Zorp& z);
// Midnight: every outgoing line's retry time drops back to its interval.
void ResetMessageTimes(Zorp& z);
// Brings each outgoing line i whose retry lies later than due forward to due + i (query answers).
void HurryMessages(Zorp& z, double due);
// XMT-M: makes outgoing line n due now; false when there is no such line.
bool MakeMessageDue(Zorp& z, int line);
// The earliest retry time of the pending outgoing lines; false when none is pending.
bool NextMessageRetry(const Zorp& z, double& due);

}  // namespace zorp
