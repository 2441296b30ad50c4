// The dump folder of headless runs: the program's picture written as plain files that scenario tests
// compare line by line. Every file has LF-terminated lines and CP437 bytes as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorp {

struct Zorp;
class VirtualPlatform;

// Writes every dump file into folder (created when missing). Throws std::runtime_error naming the
// file when one cannot be written.
void WriteDump(Zorp& z, VirtualPlatform& vp, const std::string& folder);

// A port's written bytes as dump lines: one line per CR, "T<seconds> <text>" with the time of the write
// that ended the line (2 decimals) and control characters as \xNN; a pending unterminated tail is
// its own line, timed by its last write.
std::vector<std::string> PortLines(const std::vector<std::pair<double, std::string>>& written);

// The TrafList ring's rows, oldest first.
std::vector<std::string> TrafListOldestFirst(const std::vector<std::string>& ring, int next);

// Control characters as \xNN, everything else as held.
std::string EscapeControls(std::string_view text);

}  // namespace zorp
