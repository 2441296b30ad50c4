// A directory listing printed in columns, as the file commands show it before asking for a name.
#pragma once

#include <string_view>

namespace zorp {
struct Zorp;
namespace detail {

// Prints the names matching pattern (e.g. "BAKS\*.*") five to a row in 16-column fields, then moves
// to a new line. A missing directory lists nothing.
void PrintListing(Zorp& z, std::string_view pattern);

}  // namespace detail
}  // namespace zorp
