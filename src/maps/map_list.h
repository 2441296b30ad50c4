// The map list: which maps exist and which one covers the view, and the message row it reports on.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/state/map_state.h"

namespace zorp {

struct Zorp;
class Files;

// Reads "MAPLISTS\MAPLIST." + MapListName into MapList; the first call also sets the view centre and
// range from the list's header. Ends the program (ProgramEnd) when there is no list at the first start.
void LoadMapList(Zorp& z);
// Chooses MapIndex for the view centre and range: the last listed map that contains the view, else 1.
void SelectMap(Zorp& z);
// Whether a listed map contains the view of this centre and range, by SelectMap's rule; cosLat is
// cos(lat / 57.296), worked out once for a whole list.
bool MapHoldsView(const MapEntry& e, double lat, double lon, double range, double cosLat);

// A list "has a map" at a place when one of its maps below the outline size holds a view of the
// place range centred there: the world, continent and country outlines every list starts with show
// no place in any detail.
inline constexpr double kOutlineMapSize = 2000;
inline constexpr double kPlaceViewRange = 8;
bool MapThere(const MapEntry& e, double lat, double lon);
// The size of the smallest such map among entries, 0 when there is none.
double SmallestMapThere(std::span<const MapEntry> entries, double lat, double lon);
// The list (the suffix of "MAPLISTS\MAPLIST.*") whose smallest map at the position is the smallest
// of all lists the files hold; on a tie the list with fewer entries, then the first name. Empty when
// no list has a map there. Lists that cannot be read are passed over quietly.
std::string ListForPosition(Files& files, double lat, double lon);
// A station whose map list has no map at its own position gets the list that has the best one, read
// at once; the view, the cursor and the message row stay as they are. Only then are the other lists
// read, so a station whose list fits starts as fast as before. True when MapListName changed.
bool FitMapListToPosition(Zorp& z, double lat, double lon);

// Names a file in FileName for the error trap's notes while the map code opens it, and gives the
// name the interrupted command had set back afterwards (a redraw can come in the middle of one).
class OpeningFile {
 public:
  OpeningFile(Zorp& z, std::string name);
  ~OpeningFile();
  OpeningFile(const OpeningFile&) = delete;
  OpeningFile& operator=(const OpeningFile&) = delete;

 private:
  Zorp& z_;
  std::string saved_;
};

// A range rounded down to a power of two (100 gives 64, 128 stays 128).
double PowerOfTwoRange(double range);
// The comma-separated items of a list or map line, blanks around each item removed.
std::string ListItem(std::string_view line, int index);
// The same item as a view into the line, for readers that scan thousands of lines.
std::string_view ListItemView(std::string_view line, int index);

}  // namespace zorp
