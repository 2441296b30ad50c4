// A rig whose in-memory file system can lack whole directories, as a home without BAKS or HSTS does.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/memory_files.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp::test {

class DirFiles : public MemoryFiles {
 public:
  std::set<std::string> missingDirs;            // upper-cased directory names whose files cannot be created
  std::function<void()> onOpen;                 // runs as each file is opened (to look at the screen then)
  std::map<std::string, TextFile::Mode> modes;  // how each file was last opened
  std::unique_ptr<TextFile> Open(std::string_view name, TextFile::Mode mode) override {
    if (onOpen) onOpen();
    const std::string k = Key(name);
    modes[k] = mode;
    const int slash = Instr(k, "\\");
    if (slash > 0 && missingDirs.count(Left(k, slash - 1))) {
      opened.emplace_back(name);
      throw TrapError{err::PathNotFound, k};
    }
    return MemoryFiles::Open(name, mode);
  }
  std::vector<std::string> List(std::string_view pattern) override {
    const std::string k = Key(pattern);
    const std::string dir = Left(k, Instr(k, "\\"));
    std::vector<std::string> names;
    for (const auto& [name, text] : content)
      if (!dir.empty() && name.rfind(dir, 0) == 0) names.push_back(Mid(name, static_cast<int>(dir.size()) + 1));
    return names;
  }
};

struct StorageRig {
  StorageRig() : files(new DirFiles), rig(TestStart(), std::unique_ptr<Files>(files)) {
    rig.z.trap.Installed = true;
    rig.z.stn.Line(0) = Line("N0CALL    @221930z4230.00N/07130.00W-Own station");
    SetMid(rig.z.stn.Line(0), 11, "@" + rig.z.stn.ZuluStamp);
    rig.z.stn.BeaconList[0] = Line("N0CALL    Own beacon");
  }
  static std::string Line(std::string_view s) { return PadTo(s, 80); }
  // Keys typed at the next prompts: each text then Enter. For a file name or a lone question; the
  // set-up dialogues are answered by question text (setup_answers.h).
  void Answer(std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) {
      for (char c : l) rig.platform.PushKey(std::string(1, c));
      rig.platform.PushKey("\r");
    }
  }
  std::string File(const std::string& name) const {
    auto it = files->content.find(MemoryFiles::Key(name));
    return it == files->content.end() ? std::string("<none>") : it->second;
  }
  void SetFile(const std::string& name, std::string text) { files->content[MemoryFiles::Key(name)] = std::move(text); }
  bool Has(const std::string& name) const { return files->content.count(MemoryFiles::Key(name)) != 0; }
  std::string Row(int row) { return rig.z.io.screen().RowText(row); }
  DirFiles* files;
  Rig rig;
};

}  // namespace zorp::test
