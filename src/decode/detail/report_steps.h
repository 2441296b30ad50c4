// The steps of the report decoder that live in their own files.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// End of the source call of a monitored line (the character before the first ">" at or after
// position 4), 0 when there is none.
int SourceCallEnd(const std::string& line);
// A plain (or compressed) position report with its time field at c + 2; fills NewLine.
void DecodePosition(Zorp& z, std::string& line, int g, int c, const std::string& call9);
// A grid-square report, in the information field or the destination field.
void DecodeGridReport(Zorp& z, const std::string& line, int g, int c, const std::string& call9);
// Sends a stored line to the printer when its kind's bit of PrintMask is set.
void PrintReceived(Zorp& z, int bit, const std::string& line);

}  // namespace zorp
