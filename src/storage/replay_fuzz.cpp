// A track-history file, or the station lines of a backup, replayed on the map. The first byte picks
// the kind (a history file in HSTS or a backup in BAKS); up to the first NUL byte come the keys pressed
// while it plays (a byte of 128 or more is an extended key, its scan code the byte less 128); the
// file is the rest. The replay asks for the file's name, which the target types.
#include "harness.h"
#include "storage/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const bool backup = in.Byte() & 1;
  const std::string_view keys = in.Until('\0');
  zorp::fuzz::Rig r(6000);
  r.Put(backup ? "BAKS\\FUZZ.BK" : "HSTS\\FUZZ.HST", in.Rest());
  r.Keys(backup ? "FUZZ.BK\r" : "FUZZ\r");
  for (char c : keys) {
    const auto b = static_cast<unsigned char>(c);
    r.platform().PushKey(b >= 128 ? std::string(1, '\0') + static_cast<char>(b - 128) : std::string(1, c));
  }
  r.Run([&] { zorp::StartReplay(r.z); });
  if (r.z.store.ReplayFile) r.Run([&] { zorp::ReplayLoop(r.z); });
  return 0;
}
