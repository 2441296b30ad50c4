// The FILE menu.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// "FILE CMDs: Append, DOS, Ethernet, Load, New, OrderLists, Print>, Replay, Save"; key is the
// dispatched key and may leave the key to dispatch next in QueuedKey.
void FileMenu(Zorp& z, std::string& key);

}  // namespace zorp
