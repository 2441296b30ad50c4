// The ring of the last raw lines, the VIEW page they scroll onto, and the VIEW command.
#include "decode/view_ring.h"

#include <string>

#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/view_command.h"

namespace zorp {

namespace {

// Prints one line at the start of row ScreenRows - 1 and moves everything above it up a row: the
// page scrolls like a terminal while the rows below stay put.
void ScrollIn(Zorp& z, std::string_view text) {
  Framebuffer& fb = z.io.screen();
  fb.ViewPrint(1, z.ui.ScreenRows - 1);
  fb.Locate(z.ui.ScreenRows - 1, 1);
  fb.Print(text, true);
  fb.ViewPrintAll();
}

}  // namespace

void AddToViewRing(Zorp& z, std::string_view line) {
  if (line.size() <= 2) return;
  RxState& rx = z.rx;
  if (rx.ViewRingNext < 0 || rx.ViewRingNext >= ViewRingSlots) rx.ViewRingNext = 0;
  rx.ViewRing[static_cast<size_t>(rx.ViewRingNext)].assign(line);  // keeps the slot's capacity
  rx.ViewRingNext = (rx.ViewRingNext + 1) % ViewRingSlots;
}

void ShowViewLine(Zorp& z, std::string_view line) {
  if (z.ui.ScreenPage != Page::View) {
    z.rx.ViewData = false;
    return;
  }
  const int colon = Instr(7, line, ":");
  if (z.rx.ViewData && colon > 0) ScrollIn(z, Left(line, 9) + Mid(line, colon, 70));
  else ScrollIn(z, Left(line, 79));
}

void ViewCommand(Zorp& z) {
  std::string answer;
  AskKey(z, answer, "View PATHS or DATA");
  z.rx.ViewData = UCase(answer) == "D";
  OpenPage(z, Page::View);
  Framebuffer& fb = z.io.screen();
  const int saved = fb.Foreground();
  fb.Color(12);
  ScrollIn(z, " *** LAST 12 packets in VIEW BUFFER:");
  fb.Color(saved);
  for (int k = 0; k < ViewRingSlots; ++k) {
    const int slot = (z.rx.ViewRingNext + k) % ViewRingSlots;
    ScrollIn(z, " " + Left(z.rx.ViewRing[static_cast<size_t>(slot)], 79));
  }
}

}  // namespace zorp
