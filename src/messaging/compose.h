// Outgoing messages: composing, the sequential retries, acknowledgements and erasing.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// The message entry command ("S", F2).
void ComposeMessage(Zorp& z);
// Sends the outgoing lines that are due: kind "" every line, "B" bulletins only, "M" messages only.
// Called by the transmit scheduler every pass; does nothing unless transmitting is on or the pass is
// forced (a forced pass sends every waiting line at once and leaves its schedule alone).
void MessageStep(Zorp& z, std::string_view kind);
// An acknowledgement from sender (padded to 9) of number: retires the first matching outgoing line
// and sends the next line to the same addressee at once.
void RetireAcked(Zorp& z, std::string_view sender9, std::string_view number);
// "Erase which OUTGOING line number" ("E").
void EraseOutgoing(Zorp& z);
// Removes outgoing row (1..MsgOutCount) and closes the gap; other rows are ignored.
void DeleteOutgoing(Zorp& z, int row);
// Appends an outgoing line due at once and advances MsgNumber; false when the page has no room.
bool AddOutgoing(Zorp& z, std::string_view line);

// Midnight: every outgoing line's retry time drops back to its interval.
void ResetMessageTimes(Zorp& z);
// Brings each outgoing line i whose retry lies later than due forward to due + i (query answers).
void HurryMessages(Zorp& z, double due);
// XMT-M: makes outgoing line n due now; false when there is no such line.
bool MakeMessageDue(Zorp& z, int line);
// The earliest retry time of the pending outgoing lines; false when none is pending.
bool NextMessageRetry(const Zorp& z, double& due);

}  // namespace zorp
