// NTS radiograms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorp {

struct Zorp;

// ALT-N: compose and send a radiogram.
void SendRadiogram(Zorp& z);
// The NTS page of a list: 'M' the messages list, 'B' the bulletin list.
void ShowRadiogram(Zorp& z, char list);
// The receipt line added to the incoming list when a radiogram's signature arrives (stored is the
// signature's incoming line).
std::string RadiogramReceipt(const Zorp& z, std::string_view stored);
// The check of a radiogram: one per text line plus one per blank followed by a non-blank.
int RadiogramWordCount(const std::vector<std::string>& textLines);

}  // namespace zorp
