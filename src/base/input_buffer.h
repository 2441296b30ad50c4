// Text read from a port and not yet consumed, taken from the front a line at a time. Taking from the
// front moves where the text starts instead of moving the rest of it: a burst of a few kilobytes
// read at once costs one move of what is left (a line still arriving) when more is read, not a move
// of the whole burst for every line taken. Reads as a string view of what is left.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace zorp {

class InputBuffer {
 public:
  InputBuffer() = default;
  InputBuffer& operator=(std::string_view text) {
    text_.assign(text);
    start_ = 0;
    crKnown_ = false;
    return *this;
  }

  std::string_view View() const { return std::string_view(text_).substr(start_); }
  operator std::string_view() const { return View(); }
  size_t size() const { return text_.size() - start_; }
  bool empty() const { return size() == 0; }
  // The first carriage return is looked for several times a line (is a line waiting, take it): it
  // is remembered until the text changes.
  size_t find(char ch, size_t from = 0) const {
    if (ch != '\r' || from != 0) return View().find(ch, from);
    if (!crKnown_) {
      cr_ = View().find('\r');
      crKnown_ = true;
    }
    return cr_;
  }
  bool starts_with(std::string_view text) const { return View().starts_with(text); }

  void clear() {
    text_.clear();
    start_ = 0;
    crKnown_ = false;
  }
  // Drops n characters from position at: from the front (the common case) without moving the rest.
  void erase(size_t at, size_t n) {
    crKnown_ = false;
    if (at == 0) {
      start_ += std::min(n, size());
      if (start_ == text_.size()) clear();
      return;
    }
    text_.erase(start_ + std::min(at, size()), n);
  }
  InputBuffer& operator+=(std::string_view more) {
    Compact();
    crKnown_ = false;
    text_.append(more);
    return *this;
  }
  void insert(size_t at, std::string_view text) {
    Compact();
    crKnown_ = false;
    text_.insert(std::min(at, text_.size()), text);
  }
  // Exchanges what is left with a string's contents.
  void swap(std::string& other) {
    Compact();
    crKnown_ = false;
    text_.swap(other);
  }

  friend bool operator==(const InputBuffer& a, std::string_view b) { return a.View() == b; }
  friend std::ostream& operator<<(std::ostream& out, const InputBuffer& b) { return out << b.View(); }

 private:
  // What was taken goes before more is added, so the buffer holds no more than what is left.
  void Compact() {
    if (start_ == 0) return;
    text_.erase(0, start_);
    start_ = 0;
  }

  std::string text_;
  size_t start_ = 0;       // where what is left begins in text_
  mutable size_t cr_ = 0;  // the first carriage return of what is left, when crKnown_
  mutable bool crKnown_ = false;
};

}  // namespace zorp
