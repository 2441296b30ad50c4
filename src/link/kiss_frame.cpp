#include "link/kiss_frame.h"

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

void KissDeframer::Finish(std::vector<std::string>& out) {
  if (overLong_) {
    ++counts_.overLong;
  } else if (broken_) {
    ++counts_.garbage;
  } else if (!frame_.empty()) {
    const auto command = static_cast<unsigned char>(frame_[0]);
    if (command == kiss::Data) {
      ++counts_.frames;
      out.push_back(frame_.substr(1));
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
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == kiss::FEND) {
      if (escape_) broken_ = true;  // FESC must be followed by TFEND or TFESC
      if (inSync_) Finish(out);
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
  return out;
}

void KissDeframer::Cut() {
  if (!frame_.empty() || broken_ || overLong_ || escape_) ++counts_.cut;
  frame_.clear();
  escape_ = broken_ = overLong_ = false;
  inSync_ = false;
}

}  // namespace zorp
