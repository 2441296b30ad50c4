// Placeholder until the quit command lands: every answer resumes the loop.
#include "core/quit.h"

namespace zorp {
void Quit(Zorp&) {}
void RestoreAndSave(Zorp&, char) {}
}  // namespace zorp
