// Bulletins and announcements, received and own, on the BLTN page.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Files a bulletin: line is the packet (or an own outgoing line), c the position of the colon before
// the addressee field, sender9 the sender padded to 9, addressee the addressee without blanks. A
// group bulletin the operator has not asked for is dropped; a repeat changes nothing.
void StoreBulletin(Zorp& z, std::string_view line, int c, std::string_view sender9, std::string_view addressee);
// The BLTN page.
void ShowBulletins(Zorp& z);

// XMT-Bulletins: sends the own bulletins now.
void SendBulletins(Zorp& z);

}  // namespace zorp
