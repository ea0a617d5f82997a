// The save file: created when missing, appended to and never truncated, the
// inns parted by a rule; a failure is a message, never an end of the program.
#include "app/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::fileContents;
using hostelry::testing::TempDir;


TEST(SaveFile, CreatesAppendsAndCountsTheInnsInTheFile) {
  TempDir dir;
  const std::string path = dir.file("inns.md");
  SaveFile file(path);
  EXPECT_EQ(file.save("# One\n"), "Saved inn 1 to " + path);
  EXPECT_EQ(fileContents(path), "# One\n");
  EXPECT_EQ(file.save("# Two\n"), "Saved inn 2 to " + path);
  EXPECT_EQ(fileContents(path), "# One\n\n---\n\n# Two\n");
  // A later run appends to what is there and counts every inn in the file.
  SaveFile later(path);
  EXPECT_EQ(later.save("# Three\n"), "Saved inn 3 to " + path);
  EXPECT_EQ(fileContents(path), "# One\n\n---\n\n# Two\n\n---\n\n# Three\n");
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
    EXPECT_EQ(fileContents(locked), "# Kept\n");
  }
  // A device is no save file, and a named pipe with no reader is refused at
  // once rather than holding the menu until something reads it.
  EXPECT_EQ(appendEntry("/dev/null", "# One\n", "---\n").message(), "Invalid argument");
  const std::string pipe = dir.file("pipe.md");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(appendEntry(pipe, "# One\n", "---\n").message(), "No such device or address");
}

TEST(SaveFile, CountsThePagesAHandEditedFileHolds) {
  struct Case {
    const char* text;
    int pages;
  };
  const Case cases[] = {
      {"", 0},
      {"# One\n\n## Food\n\n---\n\n# Two\n", 2},
      {"notes of my own\n#hashtag\n #indented\n# One", 1},
      // A heading inside a fenced block is code, not a page; a shorter or
      // other fence does not close the block.
      {"# One\n```\n# not a page\n```\n# Two\n", 2},
      {"# One\n````\n```\n# code\n~~~\n````\n# Two\n", 2},
      {"~~~\n# code\n", 0},
      {"# One\r\n\r\n# Two\r\n", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(countSavedPages(c.text), c.pages) << c.text;

  TempDir dir;
  const std::string path = dir.write("inns.md", "# Kept\n\nmy note\n\n# Another\n");
  EXPECT_EQ(SaveFile(path).save("# New\n"), "Saved inn 3 to " + path);
}

// A file-size limit makes the append fail part-way, as a full disk does:
// in a child process, so the limit and the ignored SIGXFSZ stay there. The
// file is left exactly as it was, and the next good save counts right.
TEST(SaveFile, AWriteThatFailsPartWayIsTakenBack) {
  TempDir dir;
  const std::string before = "# Kept\n\n" + std::string(3000, 'k') + "\n";
  const std::string path = dir.write("inns.md", before);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Text message = SaveFile(path).save("# Too big\n" + std::string(10000, 'x'));
    _exit(message == "Cannot write " + path + ": File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure was not reported";
  EXPECT_EQ(fileContents(path), before);
  EXPECT_EQ(SaveFile(path).save("# Next\n"), "Saved inn 2 to " + path);
}

TEST(SaveFile, AFileNameIsShownInTheScreensCharacters) {
  TempDir dir;
  const std::string path = dir.file("caf\xC3\xA9.md");
  EXPECT_EQ(SaveFile(path).save("# One\n"), "Saved inn 1 to " + dir.file("caf\x82.md"));
}

}  // namespace
}  // namespace hostelry
