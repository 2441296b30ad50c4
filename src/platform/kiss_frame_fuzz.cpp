// Feeds arbitrary bytes from a TNC in KISS mode through the deframer and the frame-to-line converter,
// directly and through the emulated TNC, in pieces whose sizes the input chooses. Whatever comes
// in, no line handed to the program may hold a CR or LF of its own: one frame is never two lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ax25_frame.h"
#include "platform/kiss_frame.h"
#include "platform/kiss_tnc.h"

namespace {

class Wire : public zorp::SerialPort {
 public:
  explicit Wire(std::string& in) : in_(in) {}
  std::string Name() const override { return "fuzz"; }
  int Waiting() override { return static_cast<int>(in_.size()); }
  std::string Read(int max) override {
    std::string out = in_.substr(0, static_cast<std::size_t>(max));
    in_.erase(0, out.size());
    return out;
  }
  void Write(std::string_view) override {}

 private:
  std::string& in_;
};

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
  zorp::KissTnc tnc(std::make_unique<Wire>(incoming), settings, "kiss:fuzz");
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
  return 0;
}
