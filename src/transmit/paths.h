// Digipeater paths: the path chosen for each packet, the table of named paths with its alternates,
// and the operator's path commands.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// mode 1: PathForPacket becomes the default path or, by their shares, one of the alternates; mode 0:
// PathForPacket as it stands. Either way the TNC's UNPROTO setting is changed only when it holds a
// different path, after the previous packet has had 5 s to get on the air.
void ChoosePath(Zorp& z, int mode);
// Finds the named path whose first two characters equal those of name and applies it; false when
// there is none.
bool SelectNamedPath(Zorp& z, std::string_view name);
// OPERATIONS-Digipath; key is the key typed and comes back as the operator's answer ("E" asks the
// caller to run the Unproto command next).
void EditPaths(Zorp& z, std::string& key);
// OPERATIONS-Unproto.
void SetUnproto(Zorp& z);
// The DigiP page: the named paths and the share of each alternate slot.
void ShowDigiPage(Zorp& z);
// After CONTROLS-Bands changed the band: the path that suits the new band, and the TNC set up again
// when that changed the path or the TNC needs it for the band.
void BandChangePath(Zorp& z);

}  // namespace zorp
