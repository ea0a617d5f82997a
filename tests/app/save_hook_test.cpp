// The S key's save in the terminal: an inn saved once to each place, to the
// save file or as a note in a folder; S again on the same inn writes nothing
// and says where it is.
#include "app/save_hook.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::fileContents;
using hostelry::testing::TempDir;

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

size_t filesIn(const std::filesystem::path& directory) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++n;
  return n;
}

// An inn rolled at start-up, and a directory to save it in.
struct Saving {
  Saving() { state.startUp(); }
  TempDir dir;
  SeededRandom random{5};
  InnState state{random, shippedData()};
};

TEST(SaveHook, TheSaveFileGetsEachInnOnce) {
  Saving s;
  InnState& state = s.state;
  const std::string path = s.dir.file("inns.md");
  SaveHook hook(path, "");
  EXPECT_EQ(hook.save(state), "Saved inn 1 to " + path);
  const std::string once = fileContents(path);
  EXPECT_EQ(hook.save(state), "Already saved in " + path);
  EXPECT_EQ(fileContents(path), once);
  // Another inn is saved; back on the first, it is there already, for a
  // later session too.
  state.choose(3);
  EXPECT_EQ(hook.save(state), "Saved inn 2 to " + path);
  state.undo();
  EXPECT_EQ(SaveHook(path, "").save(state), "Already saved in " + path);
  EXPECT_EQ(countSavedPages(fileContents(path)), 2);
}

TEST(SaveHook, AFolderGetsOneNotePerInnWhileTheNoteIsThere) {
  Saving s;
  const InnState& state = s.state;
  const std::string notes = s.dir.file("notes");
  SaveHook hook("", notes);
  const Text saved = hook.save(state);
  ASSERT_EQ(saved.rfind("Saved inn to " + notes + "/", 0), 0u) << saved;
  const std::string path = saved.substr(std::string("Saved inn to ").size());
  EXPECT_EQ(hook.save(state), "Already saved as " + path);
  EXPECT_EQ(filesIn(notes), 1u);
  // A note the user took away or changed is no longer the saved inn.
  std::filesystem::remove(path);
  EXPECT_EQ(hook.save(state), "Saved inn to " + path);
  s.dir.write("notes/" + std::filesystem::path(path).filename().string(), "my own notes\n");
  EXPECT_NE(hook.save(state), "Already saved as " + path);
  EXPECT_EQ(filesIn(notes), 2u);
}

// A save that fails says so on row 25 as a sentence, with its reason,
// whichever place it was to go to.
TEST(SaveHook, AFailedSaveSaysWhyAsASentenceInEitherPlace) {
  Saving s;
  s.dir.write("a file", "not a directory\n");
  const Text toFile = SaveHook(s.dir.file("a file/inns.md"), "").save(s.state);
  const Text toFolder = SaveHook("", s.dir.file("a file/notes")).save(s.state);
  EXPECT_EQ(toFile.rfind("Cannot write ", 0), 0u) << toFile;
  EXPECT_EQ(toFolder.rfind("Cannot make the directory ", 0), 0u) << toFolder;
  for (const Text& message : {toFile, toFolder})
    EXPECT_EQ(message.substr(message.size() - 15), "Not a directory") << message;
}

}  // namespace
}  // namespace hostelry
