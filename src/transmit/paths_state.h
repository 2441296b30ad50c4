// The digipeater paths the operator keeps: twelve named paths and the alternates that take a share of
// the transmissions. Saved with the configuration.
#pragma once

#include <array>
#include <string>

namespace zorp {

constexpr int NamedPathCount = 12;
constexpr int AltPathSlots = 4;

struct PathsState {
  // Entry k (1..12) is NamedPaths[k - 1]: characters 1-2 the name, then the path as typed. An entry
  // that is "*" is empty.
  std::array<std::string, NamedPathCount> NamedPaths{
      "*", "*", "*", "*", "*", "NO VIA NONE", "RW VIA RELAY,WIDE", "T3 VIA TRACE3-3",
      "TR VIA TRACE,TRACE,TRACE", "W1 VIA WIDE", "W3 VIA WIDE3-3", "WW VIA WIDE,WIDE"};
  // Slot 0 names the default path and holds its share (100 less the others); slots 1-3 are the
  // alternates, each at most 50 percent.
  std::array<std::string, AltPathSlots> AltNames{};
  std::array<double, AltPathSlots> AltPercent{100, 0, 0, 0};
};

}  // namespace zorp
