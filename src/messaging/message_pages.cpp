// The READ and TRAF pages over the message lists, and the kill of old messages.
#include "messaging/message_pages.h"

#include <string>

#include "base/error_trap.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/screen_layout.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"

namespace zorp {

namespace {

constexpr std::string_view kRowsHint = " Hit F7 to see 43 lines. ";
constexpr std::string_view kTrafficHint = " Use MAPS-PLOTS-TRAFFIC command to plot QSO's";

// The help text at the top of the messages page.
constexpr std::string_view kReadHelp[] = {
    " MESSAGES   (outgoing lines first, then incoming 'Fm' lines)",
    " S to send a msg, E to erase ACKed lines, K to kill old msgs",
    " Use F2 to REPLY to last msg",
    " Msgs to LOG & MSG are saved but not sent. A first line to REPLY answers all.",
    " Hit N to see NTS traffic and ALT-N to send NTS traffic.",
    " There are 2 MSG delivery types:  SEQUENTIAL (Dos) and PARALLEL (Mac/Win)",
    " There are 2 retry systems:       PERSIST    (Dos) and RESEND-ON-HEARD (Mac/Win)",
    " ZORP is SEQUENTIAL and PERSIST: one line at a time per call, sent until ACKed",
};

// A page line cut before a "{" in its last 5 characters, so the message number is not shown.
std::string WithoutNumber(std::string_view line) {
  // A 12-character line is searched from character 8, so a "{" further left stays as message text.
  const int n = static_cast<int>(line.size());
  const int brace = Instr(n > 5 ? n - 4 : 1, line, "{");
  return brace > 0 ? Left(line, brace - 1) : std::string(line);
}

}  // namespace

int MessageRow(const Zorp& z, int k) {
  const int first = z.ui.ScreenRows - 2 - (z.msg.MsgInCount + z.msg.MsgOutCount);
  const int row = first + k - 1;
  return row < 1 ? 1 : row;
}

void DrawMessages(Zorp& z) {
  OpenPage(z, Page::Messages);
  Framebuffer& fb = z.io.screen();
  int row = 2;
  for (std::string_view help : kReadHelp) fb.TextAt(row++, 1, help, 14, 0);
  const MsgState& m = z.msg;
  const int first = z.ui.ScreenRows - 2 - (m.MsgInCount + m.MsgOutCount);
  for (int k = 1; k <= m.MsgOutCount + m.MsgInCount; ++k) {
    const int r = first + k - 1;
    if (r < 1) continue;
    const std::string line =
        k <= m.MsgOutCount ? m.MsgOut[static_cast<size_t>(k)] : "Fm " + m.MsgIn[static_cast<size_t>(k - m.MsgOutCount)];
    fb.TextAt(r, 1, PadTo(WithoutNumber(line), 80), k <= m.MsgOutCount ? 11 : 15, 0);
  }
}

// The R key ends dozing; a message being composed or received draws the same page without doing so.
void ShowMessages(Zorp& z) {
  z.ui.ScreenOff = false;
  DrawMessages(z);
}

void ShowTraffic(Zorp& z) {
  OpenPage(z, Page::Traffic);
  Framebuffer& fb = z.io.screen();
  const MsgState& m = z.msg;
  for (int i = 1; i <= TrafListRows; ++i) {
    const int row = (TrafRow(m.TrafPointer) + i - 1) % TrafListRows + 1;
    const std::string& line = m.TrafList[static_cast<size_t>(row - 1)];
    fb.Print(line.empty() ? NumText(row) : RTrim(Left(line, 80)), true);
  }
  // F7 gives 43 rows only with ScreenLines 43; otherwise the hint would promise a key that does nothing.
  ShowMessage(z, std::string(RowsToggleGives43(z) ? kRowsHint : std::string_view()) + std::string(kTrafficHint));
}

// Kills every incoming line: the outgoing lines still wait for their acknowledgements.
void KillOldMessages(Zorp& z) {
  MsgState& m = z.msg;
  if (z.set.Locked != 0) return;
  for (int i = 1; i <= m.MsgInCount; ++i) {
    m.MsgIn[static_cast<size_t>(i)].clear();
    m.MsgDupes[static_cast<size_t>(i)] = 0;
  }
  m.MsgInCount = 0;
  if (z.ui.ScreenPage == Page::Messages) DrawMessages(z);
}

void PrintLine(Zorp& z, int bit, std::string_view line) {
  // bit is a mask value, not a bit number: a PrintMask of 18 lets 2 and 16 through.
  if ((ClampToInt(z.set.PrintMask) & bit) == 0) return;
  Guard(z, [&] { z.io.files().Printer(RTrim(line) + "\r\n"); });
}

}  // namespace zorp
