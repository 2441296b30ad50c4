// The three small ways every operation tells the operator what happens: a notice in a fixed status
// slot, a numbered audible cue, or a text in Morse code.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

enum class Slot {
  Top,         // row 1, column 61, 20 wide
  WideTop,     // row 1, column 12, 43 wide (the note slot)
  SecondRow,   // row 2, column 54, 27 wide; shown even while dozing
  NoticeLine,  // row ScreenRows - 1, column 1, 80 wide
};

// Prints text padded or cut to the slot's width in the current colour (nothing while dozing, except
// in the second-row slot).
void ShowSlot(Zorp& z, Slot slot, std::string_view text);
// Sounds audible cue n.
void Cue(Zorp& z, int n);
// Queues text in Morse code and returns at once; the tones play in the background.
void SendMorse(Zorp& z, std::string_view text);

// The Morse table: each sendable character followed by its code ("*" dot, "-" dash); the four
// leading blanks are the entry of the blank.
extern const char* const MorseTable;

// A status-slot notice in a given colour, leaving the screen's current colour as it was.
void ShowSlotColour(Zorp& z, Slot slot, std::string_view text, int colour);

}  // namespace zorp
