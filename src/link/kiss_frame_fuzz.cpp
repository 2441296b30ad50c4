// Feeds arbitrary bytes from a TNC in KISS mode through the deframer and the frame-to-line converter,
// directly and through the emulated TNC, in pieces whose sizes the input chooses. Whatever comes
// in, no line handed to the program may hold a CR or LF of its own: one frame is never two lines.
// Last, the emulated TNC is the program's TNC port and the main loop's receive step takes what it
// hands over, so a frame's line reaches the decoder and the station table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "harness.h"
#include "link/ax25_frame.h"
#include "link/kiss_frame.h"
#include "link/kiss_tnc.h"

namespace {

void CheckLine(std::string_view line) {
  if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  zorp::KissDeframer deframer(zorp::kMaxAddressAndInfo + 2);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    for (const std::string& frame : deframer.Feed(bytes.substr(at, piece))) {
      zorp::FrameFault fault;
      CheckLine(zorp::FrameToLine(frame, fault));
    }
  }
  deframer.Cut();

  // The same bytes through the emulation, with digipeating on so that its path runs too; the
  // program's side is read as the text TNC's lines.
  std::string incoming;
  zorp::TncLinkSettings settings;
  settings.kissDigipeat = (data[0] & 0x80) != 0;
  double now = 0;
  settings.now = [&now] { return now; };
  zorp::KissTnc tnc(std::make_unique<zorp::fuzz::MemoryWire>(incoming), settings, "kiss:fuzz");
  tnc.Write("\x03MYCALL N0CALL\rMYA RELAY\rconv\r");
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    incoming.append(bytes.substr(at, piece));
    out += tnc.Read(tnc.Waiting());
    now += 1;
  }
  std::size_t start = 0;
  for (std::size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2)
    CheckLine(std::string_view(out).substr(start, end - start));

  zorp::fuzz::Rig r;
  std::string heard;
  settings.now = [&r] { return r.platform().virtualClock().Elapsed(); };
  r.z.tnc.Port1 =
      std::make_unique<zorp::KissTnc>(std::make_unique<zorp::fuzz::MemoryWire>(heard), settings, "kiss:fuzz");
  r.z.tnc.Port1->Write("\x03MYCALL N0CALL\rconv\r");
  for (std::size_t at = 0; at < bytes.size() && !r.Ended(); at += piece) {
    heard.append(bytes.substr(at, piece));
    zorp::fuzz::ReceiveWaiting(r);
  }
  return 0;
}
