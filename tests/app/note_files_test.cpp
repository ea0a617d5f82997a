// Notes in a folder: numbered names that go on where the last one stopped,
// and stems cut to fit the file system's limit with their number kept.
#include "app/note_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp437.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::fileContents;
using hostelry::testing::TempDir;

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool isWholeUtf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Char c = decodeUtf8(text);
    if (c.length == 0) return false;
    text.remove_prefix(c.length);
  }
  return true;
}

TEST(NoteFolder, NumbersATakenNameAndGoesOnFromTheLast) {
  TempDir dir;
  const std::string notes = dir.file("vault/Inns");
  NoteFolder folder(notes);
  std::vector<std::string> written;
  for (int i = 0; i < 3; ++i) written.push_back(nameOf(*folder.write("The Bell", "", "md", "inn " + std::to_string(i))));
  written.push_back(nameOf(*folder.write("The Bell", " (players)", "html", "handout")));
  EXPECT_EQ(written, (std::vector<std::string>{"The Bell.md", "The Bell-2.md", "The Bell-3.md",
                                               "The Bell (players).html"}));
  EXPECT_EQ(fileContents(notes + "/The Bell-2.md"), "inn 1");
  // A later run finds the names taken and goes past them.
  EXPECT_EQ(nameOf(*writeNewNote(notes, "The Bell", "", "md", "later")), "The Bell-4.md");
  const Result<std::string> refused = writeNewNote(dir.write("file", "") + "/x", "The Bell", "", "md", "x");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.status().message().find("cannot make the directory"), std::string::npos);
}

TEST(NoteFolder, ALongNameIsCutAtACharacterToFitWithItsNumber) {
  TempDir dir;
  std::string stem;
  for (int i = 0; i < 150; ++i) stem += "\u00fc";  // 300 bytes
  NoteFolder folder(dir.path());
  const std::string first = nameOf(*folder.write(stem, " (players)", "html", "a"));
  const std::string second = nameOf(*folder.write(stem, " (players)", "html", "b"));
  for (const std::string& name : {first, second}) {
    EXPECT_LE(name.size(), 255u) << name;
    EXPECT_TRUE(isWholeUtf8(name)) << name;
  }
  EXPECT_EQ(second.substr(second.size() - 17), "-2 (players).html");
  EXPECT_EQ(first.substr(0, first.size() - 15), second.substr(0, second.size() - 17));
  EXPECT_EQ(shortenedStem("The Bell. And", 9), "The Bell");
  EXPECT_EQ(shortenedStem("ab\u00fc", 3), "ab");
  EXPECT_EQ(shortenedStem("short", 9), "short");
}

}  // namespace
}  // namespace hostelry
