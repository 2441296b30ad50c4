// Placeholder until monitored-line reception lands.
#include "decode/reception.h"

namespace zorp {
void DoRcvPkt(Zorp&, std::string) {}
void ShowBottomLine(Zorp&, int, std::string_view) {}
void MarkUpdate(Zorp&, std::string_view, std::string_view) {}
}  // namespace zorp
