// The bulletin page.
#pragma once

namespace zorp {

struct Zorp;

// The BLTN page.
void ShowBulletins(Zorp& z);

}  // namespace zorp
