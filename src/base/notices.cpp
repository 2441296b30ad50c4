// Status slots, numbered cues and Morse: where each slot sits for the rows shown, and the tones.
#include "base/notices.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

// Reaches the operator in three ways, steered by flags kept in Zorp: text in fixed screen slots,
// numbered tone sequences and Morse. ScreenOff suppresses all of them except the second-row slot,
// and Quiet drops Morse and every cue but a shortened cue 1. Slot text goes through ShowSlot,
// which ShowSlotColour wraps and SendMorse uses for its notice; tones and rests go to one speaker
// in playing order.
const char* const MorseTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**"
    "M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--X-**-Y-*--Z--**"
    ".*-*-*-,--**--=-***-A/-**-*?**--**"
    "1*----2**---3***--4****-5*****6-****7--***8---**9----*0-----";

namespace {

struct SlotPlace {
  int row, col, width;
};

// The two slots on row 1 must not overlap: WideTop covers columns 12 to 54, Top 61 to 80.
SlotPlace PlaceOf(const Zorp& z, Slot slot) {
  switch (slot) {
    case Slot::Top: return {1, 61, 20};
    case Slot::WideTop: return {1, 12, 43};
    case Slot::SecondRow: return {2, 54, 27};
    case Slot::NoticeLine: return {z.ui.ScreenRows - 1, 1, 80};
  }
  return {1, 61, 20};
}

constexpr double kMorseHz = 800;
constexpr double kSilenceHz = 20000;  // a tone of this frequency is silence

void Rest(Zorp& z, double ticks) { z.io.speaker().Tone(0, ticks); }

}  // namespace

void ShowSlot(Zorp& z, Slot slot, std::string_view text) {
  if (z.ui.ScreenOff && slot != Slot::SecondRow) return;
  const SlotPlace p = PlaceOf(z, slot);
  Framebuffer& fb = z.io.screen();
  const int saveRow = fb.CursorRow(), saveCol = fb.CursorCol();
  // Cut or blank-padded to the slot, in a buffer of its own: every packet shows its kind in a slot.
  char padded[128];
  const size_t width = p.width > 0 ? static_cast<size_t>(p.width) : 0;
  if (width <= sizeof padded) {
    // Blanks fill what the text leaves, wiping a longer earlier notice: three characters in Top
    // are followed by 17 blanks. An empty view may have a null data pointer, so nothing is copied
    // then.
    const size_t n = std::min(text.size(), width);
    if (n > 0) std::memcpy(padded, text.data(), n);
    std::memset(padded + n, ' ', width - n);
    fb.TextAt(p.row, p.col, std::string_view(padded, width), fb.Foreground(), 0);
  } else {
    fb.TextAt(p.row, p.col, PadTo(text, p.width), fb.Foreground(), 0);
  }
  fb.Locate(saveRow, saveCol);
}

void Cue(Zorp& z, int n) {
  if (z.ui.ScreenOff) return;
  Speaker& sp = z.io.speaker();
  if (z.set.Quiet) {
    if (n == 1) sp.Tone(700, 0.3);
    return;
  }
  auto play = [&](std::initializer_list<std::pair<double, double>> tones, int times = 1) {
    for (int i = 0; i < times; ++i)
      for (const auto& [hz, ticks] : tones) {
        if (hz == kSilenceHz) Rest(z, ticks);
        else sp.Tone(hz, ticks);
      }
  };
  switch (n) {
    case 1:
    case 2: play({{700, 1}}); break;
    case 7: play({{1000, 1}, {1500, 1}, {2250, 1}}); break;
    case 8: play({{200, 3}, {700, 3}, {1500, 3}}); break;
    case 9: play({{200, 3}, {700, 3}, {1500, 3}}, 3); break;
    case 10: play({{800, 3}, {1600, 3}}, 5); break;
    case 11: play({{1200, 4}, {2200, 5}, {700, 4}}); break;
    case 12: play({{800, 2}, {1900, 2}, {500, 2}}); break;
    case 13: play({{3000, 1}}); break;
    case 14:
      // Each round is 1 tick of tone and 1.82 of rest, about 22.6 ticks for all eight.
      for (int i = 0; i < 8; ++i) {
        sp.Tone(2000, 1);
        Rest(z, 0.1 * 18.2);
      }
      break;
    default: break;
  }
}

void SendMorse(Zorp& z, std::string_view text) {
  if (z.set.Quiet || z.ui.ScreenOff) return;
  if (text.size() > 3) ShowSlot(z, Slot::Top, "Paused - Sending CW");
  // The raised speed is written back to the settings; it keeps the divisor above zero and the dot
  // at 3 ticks or less (15 / 5).
  if (z.set.CwSpeed < 5) z.set.CwSpeed = 5;
  const double dot = 15.0 / z.set.CwSpeed;
  const std::string table(MorseTable);
  Speaker& sp = z.io.speaker();
  for (char c : UCase(text)) {
    const size_t at = table.find(c);
    if (at == std::string::npos) continue;
    // A code ends at the next table character that is not a mark. The blank's code is three more
    // blanks, each resting 3 + 1 dots, so with the closing 3 it lasts 15 dots.
    for (size_t k = at + 1; k < table.size() && k <= at + 16; ++k) {
      const char e = table[k];
      if (e == '*') sp.Tone(kMorseHz, dot);
      else if (e == '-') sp.Tone(kMorseHz, 3 * dot);
      else if (e == ' ') Rest(z, 3 * dot);
      else break;
      Rest(z, dot);
    }
    // With the dot of rest after the last mark, this leaves 4 dots between characters.
    Rest(z, 3 * dot);
  }
}

void ShowSlotColour(Zorp& z, Slot slot, std::string_view text, int colour) {
  Framebuffer& fb = z.io.screen();
  const int saved = fb.Foreground();
  // ShowSlot prints in the screen's foreground, so the colour must be set before the call.
  fb.Color(colour);
  ShowSlot(z, slot, text);
  fb.Color(saved);
}

}  // namespace zorp
