// The operator's digipeater path commands.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// OPERATIONS-Digipath; key is the key typed.
void EditPaths(Zorp& z, std::string& key);
// OPERATIONS-Unproto.
void SetUnproto(Zorp& z);

}  // namespace zorp
