// The map list: which maps exist and which one covers the view, and the message row it reports on.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Reads "MAPLISTS\MAPLIST." + MapListName into MapList; the first call also sets the view centre and
// range from the list's header. Ends the program (ProgramEnd) when there is no list at the first start.
void LoadMapList(Zorp& z);
// Chooses MapIndex for the view centre and range: the last listed map that contains the view, else 1.
void SelectMap(Zorp& z);
// Prints text on the bottom screen row from column 1, padded or cut to 80 characters. The colour has
// no effect.
void ShowMessage(Zorp& z, std::string_view text, int colour = 0);
// Waits n seconds on the time-of-day clock, across midnight too.
void WaitSeconds(Zorp& z, double n);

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

}  // namespace zorp
