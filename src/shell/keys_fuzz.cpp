// Keys and pastes into the whole program, started headless on a home in memory with the shipped
// files, as the operator would give them: each input byte below 128 is a key (a character), each
// byte from 128 an extended key (its scan code the byte less 128), and a 0x01 byte starts a paste
// that runs to the next 0x01 or the end. One event every 0.2 s of virtual time; the program runs at
// most a minute and a quarter, so menus, prompts, pages and the set-up all see what the fuzzer types.
#include <memory>

#include "app/player.h"
#include "app/scenario.h"
#include "harness.h"
#include "shipped_home.h"

namespace {

constexpr size_t kMostEvents = 300;
constexpr double kBetween = 0.2;  // virtual seconds

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::Scenario s;
  zorp::fuzz::Input in(data, size);
  double at = 1;
  while (!in.Empty() && s.events.size() < kMostEvents) {
    zorp::ScenarioEvent e;
    e.at = at;
    const uint8_t b = in.Byte();
    if (b == 0x01) {
      e.kind = zorp::EventKind::Paste;
      e.text = std::string(in.Until('\x01'));
    } else {
      e.kind = zorp::EventKind::Key;
      e.text = b < 128 ? std::string(1, static_cast<char>(b)) : std::string(1, '\0') + static_cast<char>(b - 128);
    }
    s.events.push_back(std::move(e));
    s.lastAt = at;
    at += kBetween;
  }
  auto files = std::make_unique<zorp::fuzz::FileSet>();
  for (const auto& [name, text] : zorp::fuzz::ShippedFiles()) files->content[zorp::test::MemoryFiles::Key(name)] = text;
  zorp::PlayerOptions options;
  options.dumpDir.clear();
  options.timeCap = s.lastAt + 15;
  zorp::Player player(std::move(s), options, std::move(files));
  player.Run();
  return 0;
}
