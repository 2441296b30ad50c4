// Bulletins and announcements: the wanted groups, one row per sender and addressee, the BLTN page.
#include "messaging/bulletins.h"

#include <cmath>
#include <string>

#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "messaging/message_pages.h"
#include "messaging/radiogram.h"

namespace zorp {

namespace {

// Keeps bulletins in BulletinList, a sorted list counted from 1 in which a 12-character key of
// sender and addressee leads each row. StoreBulletin drops unwanted groups and exact repeats,
// replaces the row with the same key or inserts a new one, then raises NewBulletin and logs,
// sounds and prints the news. ShowBulletins draws the list and clears that flag.
constexpr int kKeyWidth = 12;
// The key and 74 characters of text; the page shows the first 80 of these.
constexpr int kLineWidth = 86;
constexpr double kQstPeriod = 10;
constexpr int kSeparatedRows = 22;

// A group bulletin is taken when one of the operator's groups matches the addressee from its 5th
// character; with no groups every bulletin is taken.
bool GroupWanted(const Zorp& z, std::string_view addressee) {
  // An addressee such as "BLN1" names no group and is taken whatever the operator's groups are.
  if (addressee.size() <= 4) return true;
  const std::string groups = UCase(z.set.BltnGroups);
  if (Trim(groups).empty()) return true;
  const std::string group = UCase(Mid(addressee, 5));
  std::string rest = groups;
  while (!rest.empty()) {
    const int comma = Instr(rest, ",");
    const std::string item = Trim(comma > 0 ? Left(rest, comma - 1) : rest);
    rest = comma > 0 ? Mid(rest, comma + 1) : std::string();
    // The operator's group need only begin the bulletin's: "W" takes "BLN1WX", whose group is
    // "WX". Empty items between commas are passed over, as they would match everything.
    if (!item.empty() && Left(group, static_cast<int>(item.size())) == item) return true;
  }
  return false;
}

// A group bulletin is tagged from its 4th character, "BLN1WX" as "1WX". Otherwise the tag shrinks
// as the sender grows so that the key fits: "N0CALL> BLN1" and "N0CALL-12>B1" both fill 12
// characters.
std::string BulletinKey(std::string_view sender9, std::string_view addressee) {
  const std::string sender = RTrim(sender9);
  std::string tag;
  if (addressee.size() > 4) {
    tag = Mid(addressee, 4);
  } else {
    const int n = static_cast<int>(sender.size()) > 9 ? 9 : static_cast<int>(sender.size());
    tag = (sender.size() > 6 ? "B" : " ") + Right(addressee, 10 - n);
  }
  return PadTo(sender + ">" + tag, kKeyWidth);
}

}  // namespace

void StoreBulletin(Zorp& z, std::string_view line, int c, std::string_view sender9, std::string_view addressee) {
  if (!GroupWanted(z, addressee)) return;
  MsgState& m = z.msg;
  std::string text = Mid(line, c + 10);
  // What follows the brace is cut off, so the same text sent again under another number is seen as
  // a repeat.
  if (const int brace = Instr(text, "{"); brace > 0) text = Left(text, brace - 1);
  // Own lines carry blanks before their number; a bulletin is the same whatever follows its text.
  text = RTrim(text);
  const std::string key = BulletinKey(sender9, addressee);
  const std::string entry = Left(key + text, kLineWidth);

  bool inserted = false;
  int place = 0;
  for (int i = 1; i <= m.BulletinCount && place == 0; ++i) {
    const std::string& held = m.BulletinList[static_cast<size_t>(i)];
    // A repeat ends here with no flag, log entry, sound or printout.
    if (held == entry) return;
    if (Left(held, kKeyWidth) == key) place = i;
  }
  if (place > 0) {
    // The new text can stay in the old row: no other row has this key, so the order does not
    // change.
    m.BulletinList[static_cast<size_t>(place)] = entry;
  } else {
    place = m.BulletinCount + 1;
    for (int i = 1; i <= m.BulletinCount; ++i)
      if (m.BulletinList[static_cast<size_t>(i)] > entry) {
        place = i;
        break;
      }
    // A full list drops the line that sorts last, which may be the new one itself.
    if (place > BulletinRows) return;
    const int last = m.BulletinCount < BulletinRows ? m.BulletinCount + 1 : BulletinRows;
    // Rows move down from the end so that none is overwritten before it is copied. In a full list
    // the last row is the one lost.
    for (int i = last; i > place; --i)
      m.BulletinList[static_cast<size_t>(i)] = m.BulletinList[static_cast<size_t>(i - 1)];
    m.BulletinList[static_cast<size_t>(place)] = entry;
    m.BulletinCount = last;
    inserted = true;
  }

  m.NewBulletin = true;
  AddTraffic(z, key + "     " + Mid(entry, kKeyWidth + 1));
  if (inserted) {
    const double now = z.io.clock().Timer();
    // The absolute difference lets the sound through again when the timer has gone back to a lower
    // value.
    if (std::abs(now - m.LastQstSound) > kQstPeriod) {
      SendMorse(z, "QST");
      m.LastQstSound = now;
    }
    // Column 14 is the second character of the text, since the key fills the first 12.
    if (Mid(entry, 14, 3) == "NS\\" && !z.ui.ScreenOff) ShowRadiogram(z, 'B');
  }
  PrintLine(z, 1, entry);
}

void ShowBulletins(Zorp& z) {
  OpenPage(z, Page::Bulletins);
  Framebuffer& fb = z.io.screen();
  MsgState& m = z.msg;
  const std::string& groups = z.set.BltnGroups;
  fb.TextAt(2, 3, Trim(groups).empty() ? " BULLETINS OF GENERAL INTEREST  " : "BULLETINS ONLY TO " + groups, 14, 0);
  fb.TextAt(2, 47, " alt-E to ERASE, N for NTS ", 14, 0);

  int separators = 0;
  for (int i = 2; i <= m.BulletinCount; ++i)
    separators +=
        Left(m.BulletinList[static_cast<size_t>(i)], 4) != Left(m.BulletinList[static_cast<size_t>(i - 1)], 4);
  // A blank line goes between rows whose first four characters differ, but only if the rows and
  // blank lines total at most 22 or the screen has 43 rows.
  const bool separate = m.BulletinCount + separators <= kSeparatedRows || z.ui.ScreenRows == 43;
  const int lastRow = z.ui.ScreenRows - 3;
  int row = 4;
  for (int i = 1; i <= m.BulletinCount && row <= lastRow; ++i) {
    const std::string& line = m.BulletinList[static_cast<size_t>(i)];
    if (separate && i > 1 && Left(line, 4) != Left(m.BulletinList[static_cast<size_t>(i - 1)], 4)) ++row;
    // Tested again because the blank line may have used the last row.
    if (row > lastRow) break;
    fb.TextAt(row++, 1, Left(line, 80), fb.Foreground(), 0);
  }
  // The flag is cleared even when the list is longer than the page.
  m.NewBulletin = false;
  ShowMessage(z, "Use INPUT-MY-BLNgrps to enter what Bulletin Groups you want to receive");
}

}  // namespace zorp
