// Keys waiting to be read, with what the operator pasted kept in its place among them. A paste is
// text for a line prompt only: a menu or the map reading keys must not run it as commands, so plain
// key reads drop it, and a line prompt takes it one character at a time, knowing it was pasted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "base/platform.h"

namespace zorp {

// The first line of a pasted text: everything before the first CR or LF.
std::string FirstLine(std::string_view text);

class KeyQueue {
 public:
  // Keys and pastes beyond limit entries are dropped, so a stuck key never grows the queue without
  // bound.
  explicit KeyQueue(size_t limit = SIZE_MAX) : limit_(limit) {}
  void Push(std::string key);
  // Queues the first line of text (code page 437) as one paste; an empty line queues nothing.
  void Paste(std::string_view text);
  // The next key; pasted text in front of it is dropped.
  std::string Take();
  // The next key or pasted character.
  LineKey TakeLineKey();
  // Keys and pasted characters waiting.
  size_t Size() const;
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string text;  // a key, or the pasted characters not yet taken
    bool pasted = false;
  };
  std::deque<Entry> entries_;
  size_t limit_;
};

}  // namespace zorp
