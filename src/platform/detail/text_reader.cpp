// Lines and INPUT # items read out of a text in memory, never beyond its end.
#include "platform/detail/text_reader.h"

namespace zorp::detail {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipLineEnd(std::string_view text, size_t& pos, size_t end) {
  if (pos < end && text[pos] == '\r') {
    ++pos;
    if (pos < end && text[pos] == '\n') ++pos;
  } else if (pos < end && text[pos] == '\n') {
    ++pos;
  }
}

// Consumes the comma or line end that ends an item, if any. Blank lines that are all that is left
// go too: they hold no further item, and a reader looping until end of file must not find one there.
void SkipTerminator(std::string_view text, size_t& pos, size_t end) {
  if (pos < end && text[pos] == ',') {
    ++pos;
    return;
  }
  SkipLineEnd(text, pos, end);
  size_t rest = pos;
  while (rest < end && (IsBlank(text[rest]) || IsLineEnd(text[rest]))) ++rest;
  if (rest == end) pos = end;
}

}  // namespace

std::string NextLine(std::string_view text, size_t& pos, size_t end) {
  size_t start = pos;
  while (pos < end && !IsLineEnd(text[pos])) ++pos;
  std::string line(text.substr(start, pos - start));
  SkipLineEnd(text, pos, end);
  return line;
}

std::string NextItem(std::string_view text, size_t& pos, size_t end) {
  while (pos < end && (IsBlank(text[pos]) || IsLineEnd(text[pos]))) ++pos;
  if (pos >= end) return "";
  if (text[pos] == '"') {
    size_t start = ++pos;
    while (pos < end && text[pos] != '"' && !IsLineEnd(text[pos])) ++pos;
    std::string item(text.substr(start, pos - start));
    if (pos < end && text[pos] == '"') ++pos;
    while (pos < end && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
    SkipTerminator(text, pos, end);
    return item;
  }
  size_t start = pos;
  while (pos < end && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
  size_t stop = pos;
  while (stop > start && IsBlank(text[stop - 1])) --stop;
  SkipTerminator(text, pos, end);
  return std::string(text.substr(start, stop - start));
}

}  // namespace zorp::detail
