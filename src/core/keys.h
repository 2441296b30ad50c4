// The keyboard command dispatcher: the two key tables and the steps that follow every key.
#pragma once

#include <string_view>
#include <vector>

namespace zorp {

struct Zorp;

using KeyAction = void (*)(Zorp&);

// A row of the one-character key table: any of the characters in keys runs the action.
struct CharKeyRow {
  std::string_view keys;
  std::string_view name;  // what the key does, for the diagnostic screen and the tests
  KeyAction action;
};

// A row of the extended key table, by scan code.
struct ScanKeyRow {
  int code;
  std::string_view name;
  KeyAction action;
};

// Scan codes of the extended keys.
namespace scan {
constexpr int AltE = 18, AltT = 20, AltS = 31, AltC = 46, AltN = 49, F1 = 59, F2 = 60, F5 = 63, F6 = 64,
              F7 = 65, F8 = 66, F9 = 67, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77,
              End = 79, Down = 80, PgDn = 81, Ins = 82;
}  // namespace scan

// The tables in the order their rows are tested.
const std::vector<CharKeyRow>& CharKeyTable();
const std::vector<ScanKeyRow>& ScanKeyTable();
// The first row of a table that binds the key, or nullptr.
const CharKeyRow* FindCharKey(const std::vector<CharKeyRow>& table, char key);
const ScanKeyRow* FindScanKey(const std::vector<ScanKeyRow>& table, int code);

// Whether F7 would now show 43 rows: only with ScreenLines 43, and not while they already show.
bool RowsToggleGives43(const Zorp& z);

// Takes at most one key (QueuedKey, else KeyText, else the keyboard), runs its command and the
// after-key steps.
void DispatchKey(Zorp& z);
// The steps that follow every dispatched key: key time, NETCON caution, dozing notice, page-leave
// resets, game move line, bulletin and net-minimize alerts, PageKey emptied.
void AfterKey(Zorp& z);

}  // namespace zorp
