// The table of TNC kinds (the setting TNCtype): one row each, with its code as the configuration file
// stores it, its INIT file, its status-line label, how the new user's set-up offers it and what
// choosing it there does, and the ways the program drives that kind differently. A new kind is a new
// row here (and its SYSTEM\InitXXX.TNC file in data/).
#pragma once

#include <string_view>
#include <vector>

#include "link/link_forms.h"

namespace zorp {

struct TncKind {
  std::string_view name;
  double code;                   // TNCtype, as the configuration file stores it
  std::string_view initSuffix;   // its INIT file is SYSTEM\Init<suffix>.TNC
  std::string_view statusLabel;  // the TNC field of the device status line
  std::string_view choice;       // in the new user's list of kinds ("" when not offered)
  std::string_view answer;       // what an answer to "Type of TNC" begins with to choose it
  std::string_view setupNotice;  // shown once the new user has chosen it
  PortKind form;                 // the link form it goes with (None: a text TNC on any port)
  // The AEA command set: ALFD for AUTOLF, HBAUD and VHF with the band, a new set-up at every band
  // change, and monitored lines that print the digipeaters before the destination.
  bool aeaCommands;
  bool beaconInMinutes;  // its beacon interval is in minutes, not in 10-second units
  bool slowCommands;     // every pause after a command is doubled
};

// Every kind, in the order the new user's list shows them; the last is the OTHER kind.
const std::vector<TncKind>& TncKinds();
// The kind of a stored code: a code the table does not know drives as the OTHER kind, or, above the
// known codes of the slow family (8 and up), as that family with the OTHER kind's INIT file.
const TncKind& TncKindOf(double code);
// The kind an answer to "Type of TNC" chooses (capitals, as typed): the longest answer it begins
// with; nullptr for an answer that chooses none (the kind stays as it is).
const TncKind* TncKindAnswered(std::string_view answer);
// The row above the question: " TNCs: AEA, ..., Net feed or OTHER".
std::string TncKindChoicesText();

}  // namespace zorp
