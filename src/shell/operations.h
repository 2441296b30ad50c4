// The OPERATIONS menu, its Find command, going to a station and fitting the view to every station.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zorp {

struct Zorp;

inline constexpr std::string_view OperationsMenuLine =
    "OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto";

// What Find shows.
namespace find {
constexpr int NotFound = 0, LatestStatus = 1, Heard = 2, DigiPaths = 3, Positions = 4, MapOnStation = 5, MapAtGrid = 6,
              StatusOnly = 7;
}  // namespace find

// The OPERATIONS menu and every item of it.
void OperationsMenu(Zorp& z);
// Asks for a call (or its beginning) or "[" + a locator and decides what to show: choice is one of
// find::..., row the list line to put the line cursor on. Shows the not-found notice for choice 0.
void FindCommand(Zorp& z, int& choice, int& row);
// The centre and range that show every station with a position (rows 0..StnCount); unchanged with
// fewer than 2 stations held.
void FitAllStations(Zorp& z, double& lat, double& lon, double& range);

// The range Find gives a locator view: below 128 becomes 64, above 512 becomes 512.
double LocatorRange(double range);

struct FitResult {
  double lat = 0, lon = 0, range = 0;
};
// The fit of a set of positions (latitude, longitude; both non-zero), or nothing when there is none.
std::optional<FitResult> FitPositions(const std::vector<std::pair<double, double>>& positions);

}  // namespace zorp
