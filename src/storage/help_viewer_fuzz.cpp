// A help or README text file in the pager. The first byte picks the folder (SYSTEM or README) and
// the screen height; up to the first NUL byte come the keys pressed while it pages (a byte of 128 or
// more is an extended key, its scan code the byte less 128); the file is the rest.
#include "harness.h"
#include "storage/help_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  const std::string_view keys = in.Until('\0');
  zorp::fuzz::Rig r(4000);
  zorp::Zorp& z = r.z;
  if (choice & 2) {
    z.ui.ScreenRows = 43;
    z.io.screen().SetMode(43, z.io.screen().Height());
  }
  for (char c : keys) {
    const auto b = static_cast<unsigned char>(c);
    r.platform().PushKey(b >= 128 ? std::string(1, '\0') + static_cast<char>(b - 128) : std::string(1, c));
  }
  const bool system = choice & 1;
  r.Put(system ? "SYSTEM\\ZORPHLP.sys" : "README\\FUZZ.TXT", in.Rest());
  z.ui.FileName = system ? "ZORPHLP.sys" : "FUZZ";
  r.Run([&] { zorp::ShowTextFile(z, system ? 0 : 1); });
  return 0;
}
