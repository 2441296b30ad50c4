// Placeholder until queries land: the hand-off does nothing observable.
#include "transmit/queries.h"

namespace zorp {
void AnswerQuery(Zorp&, std::string_view, int, std::string_view, int) {}
}  // namespace zorp
