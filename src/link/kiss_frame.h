// KISS framing between the program and a TNC in KISS mode: each frame is FEND, a command byte (the
// low four bits the command, the high four the TNC port), the data with FEND written as FESC TFEND
// and FESC as FESC TFESC, and FEND. Command 0 carries a frame to or from the air; 1..6 set the
// TNC's parameters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

namespace kiss {
constexpr unsigned char FEND = 0xC0, FESC = 0xDB, TFEND = 0xDC, TFESC = 0xDD;
constexpr unsigned char Data = 0x00, TxDelay = 0x01, Persistence = 0x02, SlotTime = 0x03, TxTail = 0x04,
                        Hardware = 0x06, Return = 0xFF;
}  // namespace kiss

// One KISS frame: FEND, command, escaped data, FEND.
std::string KissFrame(unsigned char command, std::string_view data);

// What the deframer threw away, by cause.
struct KissCounts {
  long frames = 0;    // data frames of port 0 handed on
  long garbage = 0;   // runs of bytes before the first FEND; frames with a broken escape or no command
  long commands = 0;  // a TNC's command frames (1-6, 0xFF) and data of other ports than 0
  long overLong = 0;  // frames longer than the deframer holds
  long cut = 0;       // a frame the port's loss left unfinished
};

// Splits the byte stream from a TNC into the data of its frames. It starts out of step: what comes
// before the first FEND is garbage, since the port may have opened in the middle of a frame.
// Back-to-back FENDs are no frame.
class KissDeframer {
 public:
  // maxData: the longest frame data (without the command byte) taken; longer frames are dropped.
  explicit KissDeframer(std::size_t maxData);

  // Takes bytes; returns the data of every complete data frame of port 0 they finish.
  std::vector<std::string> Feed(std::string_view bytes);
  // The same, each frame's data handed to frame as it is finished (valid during the call only).
  void Feed(std::string_view bytes, const std::function<void(std::string_view data)>& frame);
  // The port went away: a frame begun is lost and counted.
  void Cut();
  const KissCounts& counts() const { return counts_; }

 private:
  void Finish(const std::function<void(std::string_view)>& frame);

  std::size_t maxData_;
  std::string frame_;      // the command byte and the data so far, escapes undone
  bool inSync_ = false;    // a FEND has been seen
  bool skipping_ = false;  // in a run of bytes before the first FEND
  bool escape_ = false;    // the last byte was FESC
  bool broken_ = false;    // a bad escape or too long: dropped at its end
  bool overLong_ = false;
  KissCounts counts_;
};

}  // namespace zorp
