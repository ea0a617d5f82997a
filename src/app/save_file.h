// The save file: where the S key of the menu keeps inns.
//
// Each save appends the inn on screen, as --print --format markdown writes
// it (with its recipe), to one Markdown file: hostelry-inns.md in the
// current directory unless the user names another. The file is created when
// missing and never truncated; an inn is written in one piece, and a write
// that fails part-way is taken back, so the file never holds half an inn.
// A failure is reported in the message and never ends the program.
#pragma once

#include <string>

#include "base/text.h"

namespace hostelry {

inline constexpr const char* kDefaultSaveFile = "hostelry-inns.md";

// Appends the text to the file in one piece: a Markdown rule goes before it
// when the file already holds something. Empty on success, else the
// system's reason ("Permission denied").
std::string appendEntry(const std::string& path, const std::string& entry, const std::string& separator);

class SaveFile {
 public:
  explicit SaveFile(std::string path) : path_(path.empty() ? kDefaultSaveFile : std::move(path)) {}

  // Saves one inn's Markdown; the message for the screen's last row:
  // "Saved inn N to FILE" (N counts this run's saves) or
  // "Cannot write FILE: REASON", in code page 437.
  Text save(const std::string& markdown);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int saved_ = 0;
};

}  // namespace hostelry
