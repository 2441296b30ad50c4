// A scenario script played on the real program: parsed, then (when it parses) run headless for at
// most a minute of virtual time on a home in memory with the world map, the shipped system files
// and no dumps, so that its SETs, keys and port traffic all reach the program. Scripts that set a port
// other than the scripted COM ones, or a printer, are only parsed: the player would open a real
// device, link or print command.
#include <map>

#include "app/player.h"
#include "app/scenario.h"
#include "harness.h"
#include "shipped_home.h"

namespace {

constexpr double kLongestRun = 60;  // virtual seconds

// The player's scripted ports are the COM names; any other port form (a tty, "kiss:", "net:", a file
// for "sim:") or a print command would reach outside the run.
bool ReachesOutside(const std::string& setting, const std::string& value) {
  const std::string name = zorp::UCase(setting), port = zorp::UCase(zorp::Trim(value));
  if (name == "TNCPORT" || name == "DEVICEPORT")
    return !(port.empty() || port == "NONE" ||
             (port.size() == 5 && port.starts_with("COM") && port[3] >= '1' && port[3] <= '4' && port[4] == ':'));
  return name == "COM1DEVICE" || name == "COM2DEVICE" || name == "COM3DEVICE" || name == "COM4DEVICE" ||
         name == "PRINTERTARGET";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::ParsedScenario parsed = zorp::ParseScenario(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.errors.empty()) return 0;
  zorp::Scenario& s = parsed.scenario;
  if (s.lastAt > kLongestRun) return 0;
  for (const auto& [name, value] : s.settings)
    if (ReachesOutside(name, value)) return 0;
  for (const zorp::ScenarioEvent& e : s.events)
    if (e.at > kLongestRun) return 0;
  auto files = std::make_unique<zorp::fuzz::FileSet>();
  for (const auto& [name, text] : zorp::fuzz::ShippedFiles()) files->content[zorp::test::MemoryFiles::Key(name)] = text;
  zorp::PlayerOptions options;
  options.dumpDir.clear();
  options.timeCap = kLongestRun + 10;
  zorp::Player player(std::move(s), options, std::move(files));
  player.Run();
  return 0;
}
