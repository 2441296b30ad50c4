// Direction finding: bearings, beam headings and the DF unit.
#pragma once

namespace zorp {

struct Zorp;

// Cancels a beam heading older than 7200 s, with the row-0 comment "Beam heading canceled after 2
// hours" (the hourly housekeeping task).
void CancelStaleBeamHeading(Zorp& z);

}  // namespace zorp
