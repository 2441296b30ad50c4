// A corpus of monitored lines as a busy channel or a network feed brings them: many distinct
// stations, every report kind, most lines from a station a small table no longer holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorp::bench {

// `lines` monitored lines (each ending in CR) from `calls` distinct stations (and the objects and
// items they send), drawn uniformly, around the demo view; the same seed gives the same corpus. The
// mix: plain, timestamped, compressed and Mic-E positions, objects, items, status, messages, acks,
// weather (with and without a position) and telemetry.
std::vector<std::string> RealisticCorpus(int calls, int lines, std::uint32_t seed = 23);

// The n-th of many distinct call signs ("KA1AAA" .. with SSIDs now and then), at most 9 characters.
std::string CorpusCall(int n);

}  // namespace zorp::bench
