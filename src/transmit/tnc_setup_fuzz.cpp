// A TNC command file: the set-up file SYSTEM\Init<kind>.TNC sent when the TNC is initialised, and the
// same text as SYSTEM\RESTORE.TNC sent when the program quits. The first byte picks the TNC kind
// (and so the file's name); the file is the rest. Every line reaches the TNC as one command: what the
// port is given holds no line feed, whatever line ends the file has.
#include "harness.h"
#include "platform/virtual_platform.h"
#include "transmit/tnc.h"

namespace {

constexpr double kKinds[] = {0, -1, 3, 4, 8, 9};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  zorp::fuzz::Rig r(30000);
  zorp::Zorp& z = r.z;
  z.set.TNCtype = kKinds[choice % std::size(kKinds)];
  const std::string text(in.Rest());
  for (const char* kind : {"TAPR", "AEA", "KAN", "THD7", "PACC", "PICO"})
    r.Put(std::string("SYSTEM\\Init") + kind + ".TNC", text);
  r.Put("SYSTEM\\RESTORE.TNC", text);
  r.OpenPort(1);
  r.Run([&] { zorp::InitTNC(z, 1); });
  std::unique_ptr<zorp::TextFile> restore = z.io.files().Open("SYSTEM\\RESTORE.TNC", zorp::TextFile::Mode::Input);
  r.Run([&] { zorp::RestoreTNC(z, (choice & 0x80) ? 'Q' : 'X', restore.get()); });
  std::string written;
  for (const auto& w : r.platform().channel(1).written) written += w.second;
  zorp::fuzz::Check(written.find('\n') == std::string::npos, "no line feed reaches the TNC");
  return 0;
}
