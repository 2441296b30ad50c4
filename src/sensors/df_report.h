// The direction-finding report fields written into a station line.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Writes the DF symbol and the bearing report (bearing, hits, quality, source tag such as "/DFjr")
// into stationLine.
void BuildDfReport(Zorp& z, double bearing, double hits, double quality, std::string_view tag,
                   std::string& stationLine);

// A typed bearing as a 3-digit true bearing: a trailing "R" adds OwnHeading (refused with the heading
// message, giving "000", while the heading is not known), a trailing "M" adds MagVariation.
std::string NormalizeBearing(Zorp& z, std::string_view text);
// The range digit of a bearing report: the map range as a power of two.
char RangeDigit(const Zorp& z);

// INPUT-DF: a typed bearing (or an omnidirectional report) into stationLine.
void EnterDfReport(Zorp& z, std::string& stationLine);
// INPUT-PwrHtGain (isPhg) and the omnidirectional DF report: the power/height/gain field of
// stationLine from the operator's answers.
void EncodePhgDfs(Zorp& z, std::string& stationLine, bool isPhg);

}  // namespace zorp
