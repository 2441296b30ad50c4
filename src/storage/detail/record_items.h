// The items of one record line of the configuration and backup files: texts in double quotes and
// plain numbers, separated by commas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorp::detail {

// Splits one line into its items. A quoted item runs to the closing quote (a missing one ends it at
// the line end) and anything between that quote and the next comma is dropped; an unquoted item runs
// to the next comma with surrounding blanks removed. An empty line has no items.
std::vector<std::string> SplitItems(std::string_view line);

// A text item: the text in double quotes. A double quote inside would end the item early when read
// back, so it is written as an apostrophe; line ends cannot be held in one line and become blanks.
std::string QuotedItem(std::string_view text);
// A number item in its shortest decimal form that reads back as the same value ("1800", "-0.5"); a
// value that is no single is written as "0".
std::string NumberItem(double x);
// A station line of a backup or replay file in the current layout: a line of the older layout (7 more
// characters after column 10) loses characters 11-17. The older layout is told by its position,
// "." at 30, "N" or "S" at 33 and "." at 40, not by column 30 alone: a current line whose text holds a
// "." there (an overlay point's free text) would lose 7 characters at every save and reload.
std::string CurrentLayout(std::string_view line);
// A text written as a whole line: line ends would split it, so they become blanks.
std::string LineText(std::string_view text);

}  // namespace zorp::detail
