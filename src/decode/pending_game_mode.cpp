// Placeholder until game mode lands: it is never on.
#include "decode/game_mode.h"

namespace zorp {
void ShowGameMoveLine(Zorp&) {}
}  // namespace zorp
