// The prompt forms every menu and dialogue uses: the one-key prompt on the message row, the line
// prompt on row ScreenRows - 2, the notice line on row ScreenRows - 1, and the menu-line convention.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The question waiting for its first key, as the screen shows it, or "": a line question on the
// prompt row or a one-key question (a menu too) on the message row, the cursor just after its "? ".
// The headless player and the tests answer the set-up by it.
std::string QuestionWaiting(const Zorp& z, bool* oneKey = nullptr);

// Seconds a one-key prompt waits before it gives up with an empty answer.
constexpr double KeyWaitLimit = 30;

// One-key prompt on the message row: answer is the key in upper case, or "" after Enter or 30 s
// without a key. A prompt of "H" asks "Hit any key to continue...".
void AskKey(Zorp& z, std::string& answer, std::string_view prompt);
// Waits up to 30 s for one key (upper case; Enter gives ""), throwing away whatever a weather station
// sends meanwhile. PageKey becomes the answer.
void WaitKey(Zorp& z, std::string& answer);
// Line prompt on row ScreenRows - 2: " " + prompt + "? ", then a typed line. A non-empty line comes
// back in upper case (as typed in UiState::RawLine) with its leading numeric value in number; an
// empty line leaves answer empty and number unchanged, so callers pass their default in number.
// An answer of "X" on entry only shows the prompt, as a notice that stays on screen.
void AskLine(Zorp& z, std::string& answer, double& number, std::string_view prompt);
// AskLine for a text only: the answer in capitals, "" for an empty reply.
std::string AskText(Zorp& z, std::string_view prompt);
// AskLine for a secret (a passcode): "*" is echoed for each character, and the line comes back as
// typed, not in upper case; UiState::RawLine is left alone so that the secret stays in one place.
std::string AskSecretLine(Zorp& z, std::string_view prompt);
// Reads keys up to Enter at the cursor, echoing them there, and returns the line as typed.
// Backspace takes back the last character, ESC the whole line.
std::string TypeLine(Zorp& z);
// The "X" form of AskLine: the prompt row as a notice. A CHR(7) in the text rings the bell.
void ShowPromptNotice(Zorp& z, std::string_view text);
// Text at row ScreenRows - 1, column 1, padded or cut to 80 columns, unless the screen dozes.
void ShowNoticeLine(Zorp& z, std::string_view text);

// A menu line: the menu's name in capitals, a colon, two blanks and the items separated by ", ". An
// item's first capital letter selects it; ">" after an item marks a sub-menu; "(E)" is a key without a word.
std::string MenuLine(std::string_view name, std::initializer_list<std::string_view> items);
// The key that selects each item of a menu line, in order: its first capital letter, or a digit
// that comes before any ("OPERATIONS:  ALARMSclear, (E), Find" gives "AEF", "MODES:  altNet" "N",
// "BANDS:  2PORT" "2").
std::string MenuKeys(std::string_view menuLine);
// Shows the menu line and waits for the choice: the key in capitals when it selects an item, "" for
// any other key, Enter or the time-out.
std::string MenuChoice(Zorp& z, std::string_view menuLine);
// The same for a menu whose keys are not all read off its line (MODES binds "RivOzi" to Z).
std::string MenuChoice(Zorp& z, std::string_view menuLine, std::string_view keys);

// Prints text on the message row (the bottom screen row) from column 1, padded or cut to 80 characters. The colour has
// no effect.
void ShowMessage(Zorp& z, std::string_view text, int colour = 0);
// Waits n seconds on the time-of-day clock, across midnight too.
void WaitSeconds(Zorp& z, double n);
// Prints a received line or a label on the message row from column, unless the row is taken
// (the VIEW page, a selected station, all borders shown, the display dozing).
void ShowBottomLine(Zorp& z, int column, std::string_view text);

}  // namespace zorp
