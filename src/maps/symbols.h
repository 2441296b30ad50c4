// The symbol-name table and the symbol chart (the symbol choice is declared in maps/plot.h).
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// Reads "system\Symbols.145" into SymbolNames on first use (entry 0 is "//None").
void LoadSymbolNames(Zorp& z);
// Both symbol tables side by side, with each code's character (HELP "Symbols").
void SymbolChart(Zorp& z);

}  // namespace zorp
