// The bulletin page.
#pragma once

namespace zorp {

struct Zorp;

// The BLTN page.
void ShowBulletins(Zorp& z);

// XMT-Bulletins: sends the own bulletins now.
void SendBulletins(Zorp& z);

}  // namespace zorp
