// Record lines of the configuration and backup: quoted texts and numbers split and written.
#include "storage/detail/record_items.h"

#include <charconv>
#include <cmath>

#include "base/text.h"

namespace zorp::detail {

// Splits a record line into items and writes values so that they split again. A quoted item runs
// to the next quote with no escape, so QuotedItem turns inner quotes into apostrophes, and
// LineText blanks line breaks to keep a value on one line. A blank line gives no items.
std::vector<std::string> SplitItems(std::string_view line) {
  std::vector<std::string> items;
  if (Trim(line).empty()) return items;
  size_t pos = 0;
  const size_t n = line.size();
  while (true) {
    while (pos < n && line[pos] == ' ') ++pos;
    std::string item;
    if (pos < n && line[pos] == '"') {
      const size_t close = line.find('"', pos + 1);
      const size_t stop = close == std::string_view::npos ? n : close;
      item = std::string(line.substr(pos + 1, stop - pos - 1));
      pos = stop;
      // Text between the closing quote and the comma is dropped: "a"x,5 gives a and 5.
      const size_t comma = line.find(',', pos);
      pos = comma == std::string_view::npos ? n : comma;
    } else {
      const size_t comma = line.find(',', pos);
      const size_t stop = comma == std::string_view::npos ? n : comma;
      item = Trim(line.substr(pos, stop - pos));
      pos = stop;
    }
    items.push_back(std::move(item));
    if (pos >= n) break;
    // A trailing comma still yields an empty last item: 5, gives two.
    ++pos;  // the comma
  }
  return items;
}

std::string QuotedItem(std::string_view text) {
  std::string out = LineText(text);
  for (char& c : out)
    if (c == '"') c = '\'';
  return "\"" + out + "\"";
}

std::string NumberItem(double x) {
  // What is no single would read back as 0 anyway (Val): written as 0, the file says so.
  if (!FitsSingle(x)) return "0";
  // Catches negative zero too, which to_chars would write as -0.
  if (x == 0) return "0";
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

std::string CurrentLayout(std::string_view line) {
  // Dropping columns 11 to 17 moves the first point from column 30 to 23.
  const bool older = At(line, 30) == '.' && (At(line, 33) == 'N' || At(line, 33) == 'S') && At(line, 40) == '.';
  return older ? Left(line, 10) + Mid(line, 18) : std::string(line);
}

std::string LineText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace zorp::detail
