// The symbol-name table, the symbol choice of the set-up dialogues and the symbol chart.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

struct SymbolChoice {
  std::string symbol;  // table (or overlay) character and code; empty when nothing was chosen
  std::string name;
};

// Reads "system\Symbols.145" into SymbolNames on first use (entry 0 is "//None").
void LoadSymbolNames(Zorp& z);
// Asks for a symbol by the first letter of its name, then for an overlay character where the symbol
// takes one.
SymbolChoice ChooseSymbol(Zorp& z);
// Both symbol tables side by side, with each code's character (HELP "Symbols").
void SymbolChart(Zorp& z);

}  // namespace zorp
