// A new folder written whole: a Foundry module under --out.
//
// The folder's name is claimed first, by making it empty under the first
// free name of STEM, STEM-2, STEM-3, ... (the name is the module's id, so
// it must be known before the files that name it are made). The files are
// written into a temporary folder beside it, which replaces the empty claim
// in one rename once everything is written and on the disk. A run that fails, or a folder
// dropped before commit, removes the temporary folder and the claim, so
// nothing half-written is ever found under the name.
#pragma once

#include <set>
#include <string>

#include "base/status.h"

namespace hostelry {

class ModuleFolder {
 public:
  // Claims a name in the directory (made when missing, with its parents).
  static Result<ModuleFolder> claim(const std::string& directory, const std::string& stem);

  ModuleFolder(ModuleFolder&& other) noexcept;
  ModuleFolder& operator=(ModuleFolder&&) = delete;
  ~ModuleFolder();

  // The name claimed ("hostelry-inns-2").
  const std::string& name() const { return name_; }
  // Writes a new file at a path inside the folder ("packs/inns/CURRENT").
  Status write(const std::string& relativePath, const std::string& bytes);
  // Adds the bytes to the end of a file inside the folder, made when
  // missing ("packs/inns/000003.log").
  Status append(const std::string& relativePath, const std::string& bytes);
  // Puts the folder in place under its name; the folder's path, or why not.
  Result<std::string> commit();

 private:
  ModuleFolder(std::string name, std::string path, std::string temporary);

  std::string name_;
  std::string path_;       // the claimed, still empty, folder
  std::string temporary_;  // where the files are written until commit
  std::set<std::string> appended_;  // synced to the disk before the commit
  bool done_ = false;
};

}  // namespace hostelry
