// The module's folder: a free name claimed (numbered past anything there,
// a plain file too), nothing under the name until the whole folder is in
// place, and nothing at all left by a run that stops before.
#include "app/module_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_files.h"

namespace hostelry {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ModuleFolder, IsPutInPlaceWholeUnderTheFirstFreeName) {
  testing::TempDir dir;
  dir.write("inns", "a file, not a module");
  Result<ModuleFolder> folder = ModuleFolder::claim(dir.path().string(), "inns");
  ASSERT_TRUE(folder.ok()) << folder.status().message();
  EXPECT_EQ(folder->name(), "inns-2");
  ASSERT_TRUE(folder->write("packs/inns/CURRENT", "MANIFEST-000002\n").ok());
  ASSERT_TRUE(folder->write("module.json", "{}").ok());
  ASSERT_TRUE(folder->append("packs/inns/000003.log", "first ").ok());
  ASSERT_TRUE(folder->append("packs/inns/000003.log", "second").ok());
  // Until the commit the name holds an empty folder only.
  EXPECT_TRUE(fs::is_empty(dir.path() / "inns-2"));
  const Result<std::string> path = folder->commit();
  ASSERT_TRUE(path.ok()) << path.status().message();
  EXPECT_EQ(*path, (dir.path() / "inns-2").string());
  EXPECT_EQ(testing::fileContents(*path + "/packs/inns/CURRENT"), "MANIFEST-000002\n");
  EXPECT_EQ(testing::fileContents(*path + "/packs/inns/000003.log"), "first second");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"inns", "inns-2"}));

  Result<ModuleFolder> next = ModuleFolder::claim(dir.path().string(), "inns");
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(next->name(), "inns-3");
}

TEST(ModuleFolder, LeavesNothingWhenDroppedBeforeItsCommit) {
  testing::TempDir dir;
  {
    Result<ModuleFolder> folder = ModuleFolder::claim((dir.path() / "out").string(), "inns");
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(folder->write("maps/a.png", "png").ok());
  }
  EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
}

TEST(ModuleFolder, AFileWrittenTwiceIsRefused) {
  testing::TempDir dir;
  Result<ModuleFolder> folder = ModuleFolder::claim(dir.path().string(), "inns");
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder->write("module.json", "{}").ok());
  const Status again = folder->write("module.json", "{}");
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.message().find("module.json"), std::string::npos);
}

}  // namespace
}  // namespace hostelry
