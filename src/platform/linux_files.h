// The system's files on Linux: DOS-style names resolved inside the home directory, with the shipped
// read-only tree behind it. Reads take the home copy when there is one, else the first shipped copy;
// everything written goes to the home.
#pragma once

#include <string>
#include <vector>

#include "base/platform.h"
#include "platform/file_calls.h"

namespace zorp {

class LinuxFiles : public Files {
 public:
  // homeDir must exist; shippedDirs are searched in order after it (missing ones are skipped). The
  // files written and replaced go through calls, which must outlive this.
  LinuxFiles(std::string homeDir, std::vector<std::string> shippedDirs, const FileCalls& calls = SystemFileCalls());

  std::string Resolve(std::string_view name, bool forWrite) override;
  bool Exists(std::string_view name) override;
  // Input: TrapError{53} for a missing file, {76} when a directory on the way is missing everywhere.
  // Output and Append create missing directories in the home. Append to a file only shipped starts
  // the home copy from the shipped one, so appending never loses what was there.
  std::unique_ptr<TextFile> Open(std::string_view name, TextFile::Mode mode) override;
  // Regular files only, merged over the home and the shipped trees, each name once (the home's
  // spelling wins), sorted regardless of letter case. A missing directory lists nothing.
  std::vector<std::string> List(std::string_view pattern) override;
  std::vector<Written> ListWritten(std::string_view pattern) override;
  // Deletes the home copy; wildcards delete every match. {53} when nothing matches, {75} when only a
  // shipped (read-only) copy exists.
  void Kill(std::string_view name) override;
  // Within the home. {53} when from is missing, {58} when to exists, {76} when to's directory does not.
  void Rename(std::string_view from, std::string_view to) override;
  // Creates the directory and any missing ones above it; one that exists already is no failure.
  void MakeDir(std::string_view name) override;
  // Appends to the printer target: a file (a system name, "PRINTER.TXT" in the home unless set), or
  // "|command", which gets each Printer call's text as one job on its standard input.
  void Printer(std::string_view text) override;
  void SetPrinterTarget(std::string target) override;
  void Shell() override;
  long FreeMemory() override;
  std::string HomeDir() const override { return home_; }

 private:
  std::vector<std::string> Roots() const;
  // The home path for writing name, with its missing directories created.
  std::string PrepareWrite(std::string_view name);

  std::string home_;
  std::vector<std::string> shipped_;
  std::string printerTarget_ = "PRINTER.TXT";
  const FileCalls* calls_ = nullptr;
};

}  // namespace zorp
