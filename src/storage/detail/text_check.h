// Whether what a file holds can be a text file of this system at all: a damaged disk, a foreign file
// copied over the configuration or a backup must not be read as one (and then replaced).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorp::detail {

// Empty when data reads as text with no line longer than longestLine; else what is wrong with it,
// for the operator ("binary data (a zero byte in line 3)", "line 1 is 10485760 characters long").
std::string WhyNotText(std::string_view data, size_t longestLine);

}  // namespace zorp::detail
