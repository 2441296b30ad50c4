// The operator's digipeater path commands.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Chooses the path for the next packet and puts it into the TNC when it differs from the one held:
// mode 1 the default path or a drawn alternate, mode 0 the path already chosen.
void ChoosePath(Zorp& z, int mode);
// Chooses the named path whose name equals the first two characters of name and applies it; false
// when there is no such path.
bool SelectNamedPath(Zorp& z, std::string_view name);
// OPERATIONS-Digipath; key is the key typed.
void EditPaths(Zorp& z, std::string& key);
// OPERATIONS-Unproto.
void SetUnproto(Zorp& z);

}  // namespace zorp
