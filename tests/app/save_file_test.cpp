// The save file: created when missing, appended to and never truncated, the
// inns parted by a rule; a failure is a message, never an end of the program.
#include "app/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::TempDir;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(SaveFile, CreatesAppendsAndCountsTheInnsOfTheRun) {
  TempDir dir;
  const std::string path = dir.file("inns.md");
  SaveFile file(path);
  EXPECT_EQ(file.save("# One\n"), "Saved inn 1 to " + path);
  EXPECT_EQ(contents(path), "# One\n");
  EXPECT_EQ(file.save("# Two\n"), "Saved inn 2 to " + path);
  EXPECT_EQ(contents(path), "# One\n\n---\n\n# Two\n");
  // A later run appends to what is there and counts its own saves.
  SaveFile later(path);
  EXPECT_EQ(later.save("# Three\n"), "Saved inn 1 to " + path);
  EXPECT_EQ(contents(path), "# One\n\n---\n\n# Two\n\n---\n\n# Three\n");
  EXPECT_EQ(SaveFile("").path(), "hostelry-inns.md");
}

TEST(SaveFile, AFailureIsAMessageThatNamesTheReason) {
  TempDir dir;
  EXPECT_EQ(SaveFile(dir.file("no/such/dir.md")).save("# One\n"),
            "Cannot write " + dir.file("no/such/dir.md") + ": No such file or directory");
  EXPECT_EQ(SaveFile(dir.path().string()).save("# One\n").rfind("Cannot write " + dir.path().string() + ": ", 0),
            0u);
  if (geteuid() != 0) {  // root writes anywhere
    const std::string locked = dir.write("locked.md", "# Kept\n");
    chmod(locked.c_str(), 0444);
    EXPECT_EQ(SaveFile(locked).save("# One\n"), "Cannot write " + locked + ": Permission denied");
    EXPECT_EQ(contents(locked), "# Kept\n");
  }
  // A device is no save file, and a named pipe with no reader is refused at
  // once rather than holding the menu until something reads it.
  EXPECT_EQ(appendEntry("/dev/null", "# One\n", "---\n"), "Invalid argument");
  const std::string pipe = dir.file("pipe.md");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(appendEntry(pipe, "# One\n", "---\n"), "No such device or address");
}

TEST(SaveFile, AFileNameIsShownInTheScreensCharacters) {
  TempDir dir;
  const std::string path = dir.file("caf\xC3\xA9.md");
  EXPECT_EQ(SaveFile(path).save("# One\n"), "Saved inn 1 to " + dir.file("caf\x82.md"));
}

}  // namespace
}  // namespace hostelry
