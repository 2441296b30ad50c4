// Placeholder until the Mic-E decoder lands: the hand-off does nothing observable.
#include "decode/mic_e.h"

namespace zorp {
MicEResult DecodeMicE(Zorp&, std::string_view, std::string&, int) { return {}; }
}  // namespace zorp
