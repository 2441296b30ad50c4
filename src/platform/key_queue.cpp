// The key queue: keys and pastes in order, bounded, a paste dropped by key reads, kept for line prompts.
#include "platform/key_queue.h"

namespace zorp {

// Keeps typed keys and pasted lines in one deque in order of arrival, one entry each, with Take
// and TakeLineKey both reading from the front.
std::string FirstLine(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  return std::string(text.substr(0, end));
}

void KeyQueue::Push(std::string key) {
  if (entries_.size() < limit_) entries_.push_back({std::move(key), false});
}

void KeyQueue::Paste(std::string_view text) {
  std::string line = FirstLine(text);
  if (!line.empty() && entries_.size() < limit_) entries_.push_back({std::move(line), true});
}

std::string KeyQueue::Take() {
  while (!entries_.empty() && entries_.front().pasted) entries_.pop_front();
  if (entries_.empty()) return {};
  std::string key = std::move(entries_.front().text);
  entries_.pop_front();
  return key;
}

LineKey KeyQueue::TakeLineKey() {
  if (entries_.empty()) return {};
  Entry& e = entries_.front();
  if (!e.pasted) {
    LineKey k{std::move(e.text), false};
    entries_.pop_front();
    return k;
  }
  // The entry stays in front until its text is used up, so "AB" gives A and then B before any
  // later key.
  LineKey k{e.text.substr(0, 1), true};
  e.text.erase(0, 1);
  if (e.text.empty()) entries_.pop_front();
  return k;
}

size_t KeyQueue::Size() const {
  size_t n = 0;
  // Counts characters, so Size can exceed limit_, which bounds entries.
  for (const Entry& e : entries_) n += e.pasted ? e.text.size() : 1;
  return n;
}

}  // namespace zorp
