// The keyboard command dispatcher: the two key tables and the steps that follow every key.
#pragma once

#include <string_view>
#include <vector>

#include "base/scan_codes.h"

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

// The tables in the order their rows are tested.
const std::vector<CharKeyRow>& CharKeyTable();
const std::vector<ScanKeyRow>& ScanKeyTable();
// The first row of a table that binds the key, or nullptr.
const CharKeyRow* FindCharKey(const std::vector<CharKeyRow>& table, char key);
const ScanKeyRow* FindScanKey(const std::vector<ScanKeyRow>& table, int code);

// Takes at most one key (QueuedKey, else KeyText, else the keyboard), runs its command and the
// after-key steps.
void DispatchKey(Zorp& z);
// The steps that follow every dispatched key: key time, NETCON caution, dozing notice, page-leave
// resets, game move line, bulletin and net-minimize alerts, PageKey emptied.
void AfterKey(Zorp& z);

}  // namespace zorp
