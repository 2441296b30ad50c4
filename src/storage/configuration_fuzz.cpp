// A configuration file as the station finds it at start-up: read it and show what it set, save it,
// read the saved file on a fresh start and save again. The two saved files must be the same: what the
// program writes it reads back unchanged, whatever it was given first.
#include "harness.h"
#include "pages/status_lines.h"
#include "storage/configuration.h"

namespace {

const std::string kName = "\\CFIG821.ZRP";

std::string ReadAndSave(std::string_view file, bool show) {
  zorp::fuzz::Rig r;
  r.Put(kName, file);
  r.Run([&] { zorp::ReadConfiguration(r.z, kName); });
  if (show) r.Run([&] { zorp::StatusLines(r.z); });
  r.Put(kName, "");
  r.Run([&] { zorp::WriteConfiguration(r.z); });
  return r.Get(kName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string first = ReadAndSave(std::string_view(reinterpret_cast<const char*>(data), size), true);
  const std::string second = ReadAndSave(first, false);
  zorp::fuzz::Check(first == second, "a saved configuration reads back as it was saved");
  return 0;
}
