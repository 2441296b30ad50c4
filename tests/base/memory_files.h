// Files held in memory for tests that open, read and write the system's files.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "base/error_trap.h"
#include "base/platform.h"
#include "base/text.h"
#include "platform/detail/dos_names.h"

namespace zorp::test {

// Each file is one string in content under its Key, so a test can plant a file beforehand and read
// the result afterwards. Open hands out a File working on its own copy of the text, and what is
// written reaches content only at Close. The MemoryFiles must outlive its Files, which hold a
// reference to it.
class MemoryFiles : public Files {
 public:
  std::map<std::string, std::string> content;  // by upper-cased name with "\" separators
  std::vector<std::string> opened;             // every name opened, as asked

  // Different spellings of one name must meet in the same map entry: "/logs/a.log" is upper-cased,
  // its slashes turned and the leading one dropped, giving "LOGS\A.LOG". A test that fills content
  // directly has to use this form.
  static std::string Key(std::string_view name) {
    std::string k = UCase(name);
    for (char& c : k)
      if (c == '/') c = '\\';
    if (!k.empty() && k[0] == '\\') k.erase(0, 1);
    return k;
  }

  std::string Resolve(std::string_view name, bool) override { return Key(name); }
  bool Exists(std::string_view name) override { return content.count(Key(name)) != 0; }
  std::unique_ptr<TextFile> Open(std::string_view name, TextFile::Mode mode) override {
    opened.emplace_back(name);
    const std::string k = Key(name);
    // An absent input file must be caught here, because the File constructor reads content with
    // [], which would create an empty entry.
    if (mode == TextFile::Mode::Input && !content.count(k)) throw TrapError{err::FileNotFound, k};
    return std::make_unique<File>(*this, k, mode);
  }
  std::vector<std::string> List(std::string_view) override { return {}; }
  // Files of one folder by a pattern like "LOGS\\BL*.LOG"; each write counts as one step of time.
  std::vector<Written> ListWritten(std::string_view pattern) override {
    const std::string k = Key(pattern);
    const size_t slash = k.rfind('\\');
    const std::string dir = slash == std::string::npos ? std::string() : k.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? k : k.substr(slash + 1);
    std::vector<Written> out;
    for (const auto& [name, text] : content) {
      // For "LOGS\BL*.LOG" the name "LOGS\OLD\BL1.LOG" is dropped for its second "\", so
      // subfolders stay out.
      if (name.rfind(dir, 0) != 0 || name.find('\\', dir.size()) != std::string::npos) continue;
      const std::string base = name.substr(dir.size());
      // A planted file that was never closed after writing gets 0 here, older than any written
      // one, as Close counts from 1.
      if (detail::WildcardMatch(file, base)) out.push_back({base, static_cast<long long>(text.size()), written[name]});
    }
    return out;
  }
  std::map<std::string, long long> written;  // by key: the count of writes when it was last written
  long long writes = 0;
  void Kill(std::string_view name) override { content.erase(Key(name)); }
  void Rename(std::string_view from, std::string_view to) override {
    content[Key(to)] = content[Key(from)];
    content.erase(Key(from));
  }
  void MakeDir(std::string_view) override {}
  void Printer(std::string_view) override {}
  void Shell() override {}
  long FreeMemory() override { return 1 << 20; }
  std::string HomeDir() const override { return "/mem"; }

 private:
  class File : public TextFile {
   public:
    File(MemoryFiles& fs, std::string key, Mode mode) : fs_(fs), key_(std::move(key)), mode_(mode) {
      if (mode == Mode::Input) in_ = fs_.content[key_];
      // Close replaces the whole entry, so appending has to start from the old text.
      if (mode == Mode::Append) out_ = fs_.content[key_];
    }
    bool Eof() override { return pos_ >= in_.size(); }
    std::string LineInput() override {
      if (Eof()) throw TrapError{err::PastEnd, key_};
      size_t end = in_.find('\n', pos_);
      if (end == std::string::npos) end = in_.size();
      std::string line = in_.substr(pos_, end - pos_);
      // After a last line without "\n" this is one past the size, hence the >= in Eof and the
      // std::min in ReadAll, without which substr would throw.
      pos_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    std::string InputItem() override { return LineInput(); }
    std::string ReadAll() override {
      std::string rest = in_.substr(std::min(pos_, in_.size()));
      pos_ = in_.size();
      return rest;
    }
    void Print(std::string_view text) override { out_ += text; }
    void PrintLine(std::string_view text) override {
      out_ += text;
      out_ += "\r\n";
    }
    void Close() override {
      if (mode_ == Mode::Input) return;
      fs_.content[key_] = out_;
      fs_.written[key_] = ++fs_.writes;
    }

   private:
    MemoryFiles& fs_;
    std::string key_;
    Mode mode_;
    std::string in_, out_;
    size_t pos_ = 0;
  };
};

}  // namespace zorp::test
