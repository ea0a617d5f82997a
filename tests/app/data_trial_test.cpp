// The trial read over the shipped files and over files that some inns
// cannot survive although most inns would.
#include "app/data_trial.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_files.h"

namespace hostelry {
namespace {

std::string shipped(const std::string& name) {
  std::ifstream in(std::string(HOSTELRY_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(DataTrial, TheShippedFilesPass) {
  testing::TempDir dir;
  dir.write("innname.txt", shipped("innname.txt"));
  dir.write("Menu.txt", shipped("Menu.txt"));
  EXPECT_EQ(dataTrialFailure(DataFiles(dir.path().string())), std::nullopt);
}

TEST(DataTrial, FindsTheReadsThatFail) {
  const std::string names = shipped("innname.txt");
  const std::string menu = shipped("Menu.txt");
  const struct { const char* what; std::string names, menu, failure; } cases[] = {
      // Only an inn in Drekmir, the last locality, reads this section.
      {"a missing locality", replaced(names, "Drekmir\r\n", "Drekmyr\r\n"), menu, "ERROR IN DATA FILE"},
      // The file ends inside the last list: only a draw of its last entry fails.
      {"a list cut short", names.substr(0, names.rfind("\r\n", names.rfind("END!") - 3) + 2), menu,
       "Input past end of file"},
      // Only a high-class inn reads the soup of its class.
      {"a course without the high class", names, replaced(menu, "SOUP\r\nhigh class", "SOUP\r\nhigh klass"),
       "ERROR IN DATA FILE"},
      {"no menu at all", names, "", "File not found"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    dir.write("innname.txt", c.names);
    if (!c.menu.empty()) dir.write("Menu.txt", c.menu);
    const std::optional<std::string> failure = dataTrialFailure(DataFiles(dir.path().string()));
    ASSERT_TRUE(failure.has_value()) << c.what;
    EXPECT_EQ(failure->rfind(c.failure, 0), 0u) << c.what << ": " << *failure;
  }
}

}  // namespace
}  // namespace hostelry
