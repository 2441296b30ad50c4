// KISS framing: a frame with its escapes, and the deframer that cuts a byte stream into frames.
#include "link/kiss_frame.h"

#include <algorithm>

namespace zorp {

std::string KissFrame(unsigned char command, std::string_view data) {
  std::string out;
  out.reserve(data.size() + 4);
  out += static_cast<char>(kiss::FEND);
  out += static_cast<char>(command);
  for (char ch : data) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == kiss::FEND) {
      out += static_cast<char>(kiss::FESC);
      out += static_cast<char>(kiss::TFEND);
    } else if (c == kiss::FESC) {
      out += static_cast<char>(kiss::FESC);
      out += static_cast<char>(kiss::TFESC);
    } else {
      out += ch;
    }
  }
  out += static_cast<char>(kiss::FEND);
  return out;
}

KissDeframer::KissDeframer(std::size_t maxData) : maxData_(maxData) {}

void KissDeframer::Finish(const std::function<void(std::string_view)>& frame) {
  if (overLong_) {
    ++counts_.overLong;
  } else if (broken_) {
    ++counts_.garbage;
  } else if (!frame_.empty()) {
    const auto command = static_cast<unsigned char>(frame_[0]);
    if (command == kiss::Data) {
      ++counts_.frames;
      frame(std::string_view(frame_).substr(1));
    } else if ((command & 0x0F) <= kiss::Hardware || command == kiss::Return) {
      ++counts_.commands;  // a TNC's command, or the data of another of its ports
    } else {
      ++counts_.garbage;  // no KISS frame at all: noise between frames
    }
  }
  frame_.clear();
  escape_ = broken_ = overLong_ = false;
}

std::vector<std::string> KissDeframer::Feed(std::string_view bytes) {
  std::vector<std::string> out;
  Feed(bytes, [&out](std::string_view data) { out.emplace_back(data); });
  return out;
}

namespace {

bool Special(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return c == kiss::FEND || c == kiss::FESC;
}

}  // namespace

void KissDeframer::Feed(std::string_view bytes, const std::function<void(std::string_view)>& frame) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Inside a frame, a run of plain bytes is taken at once; the byte that ends it goes the long way.
    if (inSync_ && !escape_ && !broken_ && !overLong_ && !Special(bytes[i])) {
      const std::size_t end = static_cast<std::size_t>(
          std::find_if(bytes.begin() + static_cast<long>(i), bytes.end(), Special) - bytes.begin());
      const std::size_t run = end - i;
      // As byte by byte: the command byte plus maxData bytes are held, one more makes it too long.
      if (frame_.size() + run > maxData_ + 1) {
        overLong_ = true;
        frame_.clear();
      } else {
        frame_.append(bytes.substr(i, run));
      }
      i = end - 1;
      continue;
    }
    const char ch = bytes[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c == kiss::FEND) {
      if (escape_) broken_ = true;  // FESC must be followed by TFEND or TFESC
      if (inSync_) Finish(frame);
      inSync_ = true;
      skipping_ = false;
      continue;
    }
    if (!inSync_) {
      if (!skipping_) ++counts_.garbage;  // one run of noise counts once
      skipping_ = true;
      continue;
    }
    if (broken_ || overLong_) continue;
    char value = ch;
    if (escape_) {
      escape_ = false;
      if (c == kiss::TFEND) value = static_cast<char>(kiss::FEND);
      else if (c == kiss::TFESC) value = static_cast<char>(kiss::FESC);
      else {
        broken_ = true;
        continue;
      }
    } else if (c == kiss::FESC) {
      escape_ = true;
      continue;
    }
    if (frame_.size() > maxData_) {  // the command byte plus maxData bytes are held
      overLong_ = true;
      frame_.clear();
      continue;
    }
    frame_ += value;
  }
}

void KissDeframer::Cut() {
  if (!frame_.empty() || broken_ || overLong_ || escape_) ++counts_.cut;
  frame_.clear();
  escape_ = broken_ = overLong_ = false;
  inSync_ = false;
}

}  // namespace zorp
