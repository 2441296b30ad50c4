// Raw writes to the TNC port for the link's own sequences (Ctrl-C, port switches, text without a line
// end). Nothing is written when there is no TNC port; a failing port never stops the caller.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

namespace detail {

void WriteTnc(Zorp& z, std::string_view bytes);
// A time-shared port that is on the GPS goes back to the TNC first: what is meant for the TNC would
// otherwise go to the GPS and be lost.
void TakeSharedPort(Zorp& z);
// Waits in place until the clock has advanced by seconds, restarting the count at midnight.
void WaitInPlace(Zorp& z, double seconds);
// Empties TNCbuffer before a command whose reply is wanted, keeping the monitored lines in it (and a
// frame still arriving) for after the sequence.
void SetAsideTncBuffer(Zorp& z);
// Runs a TNC command sequence: the held TNC port waits with setting the TNC up again until it ends,
// and the monitored lines heard while it read the TNC's replies are decoded once it has ended.
class CommandSequence {
 public:
  explicit CommandSequence(Zorp& z);
  ~CommandSequence();
  CommandSequence(const CommandSequence&) = delete;
  CommandSequence& operator=(const CommandSequence&) = delete;

 private:
  Zorp& z_;
};

}  // namespace detail
}  // namespace zorp
