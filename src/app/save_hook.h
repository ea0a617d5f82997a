// What the S key does in the terminal: the inn on screen saved as Markdown.
//
// With --save-dir DIR each inn becomes a note of its own in DIR, as --out
// writes them; otherwise it is appended to the save file (save_file.h). An
// inn already saved to the same place is not written again: row 25 says
// where it is. The save file is read back to tell (so an inn saved there in
// an earlier session counts too); a note counts while the file this session
// wrote for it still holds it.
#pragma once

#include <map>
#include <string>

#include "app/inn_state.h"
#include "app/save_file.h"
#include "base/text.h"

namespace hostelry {

class SaveHook {
 public:
  // saveTo: the save file (--save-to; empty: the default); saveDirectory:
  // --save-dir (empty: none).
  SaveHook(std::string saveTo, std::string saveDirectory)
      : saveFile_(std::move(saveTo)), saveDirectory_(std::move(saveDirectory)) {}

  // Saves the inn; the message for row 25, in code page 437.
  Text save(const InnState& state);

 private:
  SaveFile saveFile_;
  std::string saveDirectory_;
  std::map<std::string, std::string> notes_;  // each note written: its content's digest and its path
};

}  // namespace hostelry
