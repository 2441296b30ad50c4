// Reading lines and INPUT # items out of a text held in memory. Both take the next piece at pos and
// advance pos past it; neither reads beyond end. A caller at pos >= end is at end of file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorp::detail {

// The text up to the next line end (CR LF, LF or CR), which is consumed. The last line of a file
// needs no line end; after a final line end there is no further (empty) line.
std::string NextLine(std::string_view text, size_t& pos, size_t end);

// The next comma-separated item. Blanks and line ends before it are skipped. A quoted item is the
// text between the quotes (an unclosed quote ends at the line end), and whatever follows up to the
// next comma or line end is dropped. An unquoted item runs to the next comma or line end with
// trailing blanks removed. The comma or line end that ends an item is consumed, and so are blank
// lines when nothing else follows them.
std::string NextItem(std::string_view text, size_t& pos, size_t end);

}  // namespace zorp::detail
