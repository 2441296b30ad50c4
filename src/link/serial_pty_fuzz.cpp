// Bytes from the program attached to a "pty" port: one pseudo-terminal for the whole run, as the
// program holds it; for each input a peer opens the slave, sends the input in pieces the input
// chooses (fuzz::Pieces), reads back what the port writes, and leaves. The raw line passes every byte
// unchanged both ways, and once the peer leaves the port reads as not attached: nothing waits, and
// it stays alive for the next peer.
#include <memory>

#include "fd_link.h"
#include "link/serial_pty.h"

namespace {

zorp::SerialPort& Pty() {
  static std::unique_ptr<zorp::SerialPort> port = zorp::OpenPty(9600);
  return *port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  in.Byte();  // the same layout as the other link targets, so their inputs mean something here
  zorp::fuzz::Pieces pieces(in);
  const std::vector<std::string_view> split = pieces.Split(in.Rest());
  zorp::SerialPort& port = Pty();
  const int peer = ::open(port.Name().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  zorp::fuzz::Check(peer >= 0, "a peer can attach to the slave");
  zorp::fuzz::Check(port.Connected(), "an attached peer reads as connected");
  zorp::fuzz::PassThrough(port, peer, split);
  if (!split.empty()) zorp::fuzz::Echo(port, peer, split.back());
  ::close(peer);
  zorp::fuzz::Check(!port.Connected() && port.Waiting() == 0, "a peer that left is not attached");
  zorp::fuzz::Check(port.Alive(), "the pty outlives its peer");
  return 0;
}
