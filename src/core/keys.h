// The keyboard command dispatcher.
#pragma once

namespace zorp {

struct Zorp;

// Takes at most one key (KeyText, QueuedKey or the keyboard), runs its command and the after-key steps.
void DispatchKey(Zorp& z);

}  // namespace zorp
