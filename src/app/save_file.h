// The save file: where the S key of the menu keeps inns.
//
// Each save appends the inn on screen, as --print --format markdown writes
// it (with its recipe), to one Markdown file: hostelry-inns.md in the
// current directory unless the user names another. The file is created when
// missing and never truncated; an inn is written in one piece, and a write
// that fails part-way is taken back, so the file never holds half an inn.
// A failure is reported in the message and never ends the program.
//
// The message counts the inns the file holds after the save, not the saves
// of this run: each saved page opens with the inn's name as a level-one
// heading, so the count is the number of those headings (outside code
// blocks), and a file the user has edited still gives a sensible number.
#pragma once

#include <optional>
#include <string>

#include "base/status.h"
#include "base/text.h"

namespace hostelry {

inline constexpr const char* kDefaultSaveFile = "hostelry-inns.md";

// Appends the text to the file in one piece: a Markdown rule goes before it
// when the file already holds something. A failure's message is the
// system's reason ("Permission denied").
Status appendEntry(const std::string& path, const std::string& entry, const std::string& separator);

// A saved file's bytes, read back whole; nothing when it cannot be read.
std::optional<std::string> readBack(const std::string& path);

// The number of saved pages in a save file's text: the lines that open
// with "# " outside fenced code blocks.
int countSavedPages(const std::string& text);

class SaveFile {
 public:
  explicit SaveFile(std::string path) : path_(path.empty() ? kDefaultSaveFile : std::move(path)) {}

  // Saves one inn's Markdown; the message for the screen's last row:
  // "Saved inn N to FILE" (N counts the inns in the file now; when the file
  // cannot be read back, this run's saves) or "Cannot write FILE: REASON",
  // in code page 437. A failed save changes neither the file nor a count.
  // An inn the file holds already is not written again: "Already saved in
  // FILE".
  Text save(const std::string& markdown);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int saved_ = 0;
};

}  // namespace hostelry
