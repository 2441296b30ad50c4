// A directory listing printed in columns before a file command asks for a name.
#include "storage/detail/listing.h"

#include <string>
#include <vector>

#include "base/error_trap.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp::detail {

void PrintListing(Zorp& z, std::string_view pattern) {
  std::vector<std::string> names;
  Guard(z, [&] { names = z.io.files().List(pattern); });
  Framebuffer& fb = z.io.screen();
  constexpr int perRow = 5;
  std::string row;
  for (size_t i = 0; i < names.size(); ++i) {
    row += PadTo(names[i], 16);
    if ((i + 1) % perRow == 0) {
      fb.Print(RTrim(row), true);
      row.clear();
    }
  }
  // Prints a last row of fewer than five names: 7 names leave 2 for here.
  if (!row.empty()) fb.Print(RTrim(row), true);
}

}  // namespace zorp::detail
