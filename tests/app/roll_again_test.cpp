// The roll-again lines: the program named as the user can run it, the
// command broken only between its words, every broken line ending in " \".
#include "app/roll_again.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "inn/recipe.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::TempDir;

std::string executable(const TempDir& dir, const std::string& name) {
  std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
  const std::string path = dir.write(name, "#!/bin/sh\n");
  chmod(path.c_str(), 0755);
  return path;
}

TEST(RollAgain, NamesTheProgramAsThePathFindsIt) {
  TempDir dir;
  const std::string built = executable(dir, "build/bin/hostelry");
  const std::string installed = executable(dir, "usr/bin/hostelry");
  const std::string root = dir.path().string();
  std::filesystem::create_directory_symlink(dir.file("build/bin"), dir.file("linked"));
  struct Case {
    std::string invokedAs, path, currentDirectory, expected;
  };
  const Case cases[] = {
      // Found on the PATH by the shell: the plain name.
      {"hostelry", "", root, "hostelry"},
      // Started through a path while the PATH finds another program, or none.
      {built, root + "/usr/bin", "/", built},
      {"bin/hostelry", root + "/usr/bin", root + "/build", built},
      {"./bin/../bin/hostelry", "", root + "/build", built},
      // The PATH's hostelry is the same file, by whatever path.
      {built, "/nonexistent:" + root + "/linked", "/", "hostelry"},
      {"./hostelry", ":/nonexistent", root + "/build/bin", "hostelry"},
      // A directory with a blank is quoted for the shell.
      {"/srv/my inns/hostelry", "", "/", "'/srv/my inns/hostelry'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(programCommandName(c.invokedAs, c.path, c.currentDirectory), c.expected) << c.invokedAs;
  // A file on the PATH that may not be run is not what the shell finds.
  chmod(installed.c_str(), 0644);
  EXPECT_EQ(programCommandName(built, root + "/usr/bin:" + root + "/build/bin", "/"), "hostelry");
}

TEST(RollAgain, SplitsACommandIntoTheShellsWords) {
  const std::vector<std::string> words =
      shellWords("hostelry --then 'food*2,layout' --data-dir '/a b/it'\\''s' --x $'caf\\'\\n' \"q u\" a\\ b");
  const std::vector<std::string> expected = {
      "hostelry", "--then", "'food*2,layout'", "--data-dir", "'/a b/it'\\''s'", "--x", "$'caf\\'\\n'", "\"q u\"",
      "a\\ b"};
  EXPECT_EQ(words, expected);
}

TEST(RollAgain, WrapsBetweenWordsWithAContinuationOnEachBrokenLine) {
  const std::string command =
      "hostelry --seed 4000000000 --class middle --size very-large --locality greycloak --time compline "
      "--then 'layout,food*3,new-inn' --data-dir '/home/user/my inns'";
  const std::string program = "/home/user/src/hostelry/build/bin/hostelry";
  EXPECT_EQ(rollAgainLines(command, program, 80),
            "roll again:\n"
            "/home/user/src/hostelry/build/bin/hostelry --seed 4000000000 --class middle \\\n"
            "  --size very-large --locality greycloak --time compline --then \\\n"
            "  'layout,food*3,new-inn' --data-dir '/home/user/my inns'\n");
  // A command that fits stays on one line; a word wider than the line
  // stands alone; every line fits the width, its " \" included.
  EXPECT_EQ(rollAgainLines("hostelry --seed 1", "hostelry", 80), "roll again:\nhostelry --seed 1\n");
  // The last word needs no room for a " \\" after it: one that just fits
  // stays on its line.
  EXPECT_EQ(rollAgainLines("hostelry --seed 12345", "hostelry", 21), "roll again:\nhostelry --seed 12345\n");
  EXPECT_EQ(rollAgainLines("hostelry --seed 1 --class high", "hostelry", 20),
            "roll again:\nhostelry --seed 1 \\\n  --class high\n");
  EXPECT_EQ(rollAgainLines("hostelry --data-dir /a/very/long/directory", "hostelry", 21),
            "roll again:\nhostelry --data-dir \\\n  /a/very/long/directory\n");
  for (int width : {40, 60, 79, 80, 120}) {
    const std::string lines = rollAgainLines(command, program, width);
    std::string joined;
    size_t start = std::string("roll again:\n").size();
    while (start < lines.size()) {
      const size_t end = lines.find('\n', start);
      std::string line = lines.substr(start, end - start);
      const size_t full = line.size();
      if (line.size() >= 2 && line.substr(line.size() - 2) == " \\") line.resize(line.size() - 2);
      const bool oneWord = line.find(' ', line.find_first_not_of(' ')) == std::string::npos;
      if (!oneWord) {
        EXPECT_LE(full, static_cast<size_t>(width)) << line;
      }
      joined += (joined.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
      start = end + 1;
    }
    EXPECT_EQ(joined, program + command.substr(std::string("hostelry").size())) << width;
  }
}

// The arguments bash hands a program it runs from the lines, one a line.
std::vector<std::string> argumentsByBash(const TempDir& dir, const std::string& lines) {
  // The first word runs a script that prints its arguments.
  executable(dir, "bin/show");
  dir.write("bin/show", "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done\n");
  const std::string script = dir.write("run.sh", lines.substr(lines.find('\n') + 1));
  FILE* pipe = popen(("bash " + script).c_str(), "r");
  std::string out;
  char buffer[512];
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pipe) pclose(pipe);
  std::vector<std::string> words;
  for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    words.push_back(out.substr(start, end - start));
  return words;
}

TEST(RollAgain, ADirectoryOfAnyNameComesBackWholeThroughTheShell) {
  TempDir dir;
  for (const std::string& directory : {std::string("/home/me/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/caf\u00e9"),
                                      std::string("/tmp/x\x1b]2;owned\x07y"), std::string("/tmp/it's \xff here")}) {
    Recipe recipe;
    recipe.seed = 7;
    recipe.settings = InnSettings{2, 3, 2, 5};
    recipe.dataDirectory = directory;
    const std::string lines = rollAgainLines(recipeCommand(recipe), dir.file("bin/show"), 60);
    // Nothing a terminal acts on is printed.
    for (char c : lines) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << lines;
    const std::vector<std::string> words = argumentsByBash(dir, lines);
    ASSERT_GE(words.size(), 2u) << lines;
    EXPECT_EQ(words[words.size() - 2], "--data-dir");
    EXPECT_EQ(words.back(), directory) << lines;
  }
}

}  // namespace
}  // namespace hostelry
