// The prompt forms every menu and dialogue uses.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// One-key prompt on the message row: answer is the key in upper case, or "" after Enter or 30 s
// without a key. A prompt of "H" asks "Hit any key to continue...".
void AskKey(Zorp& z, std::string& answer, std::string_view prompt);
// Waits up to 30 s for one key (upper case; Enter gives "").
void WaitKey(Zorp& z, std::string& answer);

}  // namespace zorp
