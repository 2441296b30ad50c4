// Placeholder until the FILE menu lands.
#include "storage/file_menu.h"

namespace zorp {
void FileMenu(Zorp&, std::string&) {}
}  // namespace zorp
