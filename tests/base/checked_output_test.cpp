// Whole-file writes: the file appears complete or not at all, and a write
// that fails part-way leaves what was there before exactly as it was.
#include "base/checked_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::fileContents;
using hostelry::testing::TempDir;


// The names in the directory, so a test sees a temporary file left behind.
std::vector<std::string> names(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) out.push_back(entry.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// The message of the WriteFailure that f throws, or "" when it throws none.
template <typename F>
std::string failureOf(F f) {
  try {
    f();
  } catch (const WriteFailure& failure) {
    return failure.what();
  }
  return "";
}

TEST(WriteFileReplacing, CreatesAndReplacesWithTheUsersFileMode) {
  TempDir dir;
  const std::string path = dir.file("inn.md");
  const mode_t mask = umask(022);
  writeFileReplacing(path, "first\n");
  EXPECT_EQ(fileContents(path), "first\n");
  writeFileReplacing(path, std::string("second\0\n", 8));
  umask(mask);
  EXPECT_EQ(fileContents(path), std::string("second\0\n", 8));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(names(dir), std::vector<std::string>{"inn.md"});
  // A bare name is written in the current directory.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  writeFileReplacing("bare.txt", "x");
  std::filesystem::current_path(here);
  EXPECT_EQ(fileContents(dir.file("bare.txt")), "x");
}

TEST(WriteFileReplacing, AFailureNamesThePathAndLeavesNothingBehind) {
  TempDir dir;
  EXPECT_EQ(failureOf([&] { writeFileReplacing(dir.file("no/such/inn.md"), "x"); }),
            "cannot write " + dir.file("no/such/inn.md") + ": No such file or directory");
  // A directory in the file's place: the rename fails, the temporary file goes.
  std::filesystem::create_directory(dir.file("taken"));
  EXPECT_EQ(failureOf([&] { writeFileReplacing(dir.file("taken"), "x"); }),
            "cannot write " + dir.file("taken") + ": Is a directory");
  EXPECT_EQ(names(dir), std::vector<std::string>{"taken"});
}

TEST(WriteNewFile, WritesOnlyANameThatIsFree) {
  TempDir dir;
  const std::string path = dir.file("the-bell.md");
  EXPECT_TRUE(writeNewFile(path, "first\n"));
  EXPECT_FALSE(writeNewFile(path, "second\n"));
  EXPECT_EQ(fileContents(path), "first\n");
  // A dangling link is a name that is taken too: nothing is written through it.
  std::filesystem::create_symlink(dir.file("elsewhere.md"), dir.file("link.md"));
  EXPECT_FALSE(writeNewFile(dir.file("link.md"), "x"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.md")));
  EXPECT_EQ(names(dir), (std::vector<std::string>{"link.md", "the-bell.md"}));
  const std::string missing = dir.file("no/such/inn.md");
  try {
    writeNewFile(missing, "x");
    ADD_FAILURE() << "no failure for a missing directory";
  } catch (const WriteFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot write " + missing + ": No such file or directory");
    EXPECT_EQ(failure.error(), ENOENT);
  }
}

// Each way of giving a finished file its name: the first free name is
// given, nothing is overwritten, and nothing else is left in the directory.
TEST(WriteNewFileNamed, GivesTheFirstFreeNameByEveryMethod) {
  for (NewNameMethod method : {NewNameMethod::Link, NewNameMethod::RenameNoReplace, NewNameMethod::CreateExclusive}) {
    TempDir dir;
    dir.write("inn.md", "taken\n");
    std::filesystem::create_symlink(dir.file("elsewhere.md"), dir.file("inn-2.md"));
    const std::vector<std::string> candidates = {dir.file("inn.md"), dir.file("inn-2.md"), dir.file("inn-3.md")};
    int asked = 0;
    auto nameAt = [&](size_t k) {
      ++asked;
      return k < candidates.size() ? candidates[k] : std::string();
    };
    EXPECT_EQ(writeNewFileNamed(dir.path(), nameAt, "new\n", method), std::optional<size_t>(2));
    EXPECT_EQ(fileContents(dir.file("inn.md")), "taken\n");
    EXPECT_EQ(fileContents(dir.file("inn-3.md")), "new\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.md")));
    // Every name taken: nothing written, nothing left.
    EXPECT_EQ(writeNewFileNamed(dir.path(), nameAt, "more\n", method), std::nullopt);
    EXPECT_EQ(names(dir), (std::vector<std::string>{"inn-2.md", "inn-3.md", "inn.md"}));
    EXPECT_GT(asked, 4);
  }
}

// A file-size limit makes the write fail part-way, as a full disk does: in a
// child process, so the limit and the ignored SIGXFSZ stay there.
TEST(WriteFileReplacing, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNoNewOne) {
  TempDir dir;
  const std::string path = dir.write("inn.md", "the old inn\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string replacing = failureOf([&] { writeFileReplacing(path, std::string(100000, 'x')); });
    bool fresh = true;
    for (NewNameMethod method :
         {NewNameMethod::Link, NewNameMethod::RenameNoReplace, NewNameMethod::CreateExclusive}) {
      const std::string message = failureOf([&] {
        writeNewFileNamed(dir.path(), [&](size_t k) { return k == 0 ? path + ".new" : std::string(); },
                          std::string(100000, 'x'), method);
      });
      fresh = fresh && message == "cannot write " + path + ".new: File too large";
    }
    _exit(replacing == "cannot write " + path + ": File too large" && fresh ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(fileContents(path), "the old inn\n");
  EXPECT_EQ(names(dir), std::vector<std::string>{"inn.md"});
}

}  // namespace
}  // namespace hostelry
