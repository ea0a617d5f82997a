// The data directory a recipe names: the absolute directory of files read
// from a directory named for the run or the current one; none for the user's
// and the installed data, which the search path finds again, or for files
// from two places.
#include "app/recipe_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::TempDir;

struct RecipeDirectory : ::testing::Test {
  TempDir named, installed;
  void SetUp() override {
    for (const TempDir* dir : {&named, &installed}) {
      dir->write("innname.txt", "x");
      dir->write("Menu.txt", "x");
    }
  }
};

TEST_F(RecipeDirectory, NamedAndCurrentDirectoriesAreNamedAbsolute) {
  EXPECT_EQ(recipeDataDirectory(DataFiles(named.path().string())), named.path().string());
  EXPECT_EQ(recipeDataDirectory(DataFiles(named.path().string() + "/")), named.path().string());
  EXPECT_EQ(recipeDataDirectory(DataFiles({{named.path().string(), DataOrigin::DataDirVariable}})),
            named.path().string());
  // A relative directory, as the current one is, comes out absolute.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(named.path());
  const std::string current = recipeDataDirectory(DataFiles());
  const std::string relative = recipeDataDirectory(DataFiles(std::string("../") + named.path().filename().string()));
  std::filesystem::current_path(before);
  EXPECT_EQ(current, named.path().string());
  EXPECT_EQ(relative, named.path().string());
}

TEST_F(RecipeDirectory, InstalledOrMixedDataIsNotNamed) {
  const std::string installedDir = installed.path().string();
  for (DataOrigin origin : {DataOrigin::UserDataDirectory, DataOrigin::SystemDataDirectory,
                            DataOrigin::BesideProgram, DataOrigin::InstallPrefix})
    EXPECT_EQ(recipeDataDirectory(DataFiles({{installedDir, origin}})), "") << int(origin);
  // The current directory holds only a menu of its own: --data-dir could not
  // name both places.
  TempDir partial;
  partial.write("Menu.txt", "x");
  EXPECT_EQ(recipeDataDirectory(DataFiles({{partial.path().string(), DataOrigin::CurrentDirectory},
                                           {installedDir, DataOrigin::InstallPrefix}})),
            "");
  // Nothing found at all: nothing to name.
  TempDir empty;
  EXPECT_EQ(recipeDataDirectory(DataFiles(empty.path().string())), "");
}

TEST_F(RecipeDirectory, FilesFromTwoPlacesAreEachNamedInAComment) {
  const std::string installedDir = installed.path().string();
  TempDir partial;
  partial.write("Menu.txt", "x");
  const RecipeDataSources mixed = recipeDataSources(
      DataFiles({{partial.path().string(), DataOrigin::CurrentDirectory}, {installedDir, DataOrigin::InstallPrefix}}));
  EXPECT_EQ(mixed.directory, "");
  EXPECT_EQ(mixed.innNamesFrom, "the installed data");
  EXPECT_EQ(mixed.menuFrom, partial.path().string());
  EXPECT_EQ(recipeSourcesComment(mixed.innNamesFrom, mixed.menuFrom),
            "# innname.txt from the installed data, Menu.txt from " + partial.path().string() + "\n");
  // Two directories of the user's own, one from the variable, one current.
  TempDir names;
  names.write("innname.txt", "x");
  const RecipeDataSources both = recipeDataSources(DataFiles(
      {{names.path().string(), DataOrigin::CurrentDirectory}, {named.path().string(), DataOrigin::DataDirVariable}}));
  EXPECT_EQ(both.innNamesFrom, names.path().string());
  EXPECT_EQ(both.menuFrom, named.path().string());
  // One place, or the installed data alone: the command says it all.
  EXPECT_EQ(recipeDataSources(DataFiles(named.path().string())).innNamesFrom, "");
  EXPECT_EQ(recipeDataSources(DataFiles({{installedDir, DataOrigin::InstallPrefix}})).menuFrom, "");
  // A directory's name is written as a command names it.
  EXPECT_EQ(recipeSourcesComment("/srv/my inns", "the installed data"),
            "# innname.txt from '/srv/my inns', Menu.txt from the installed data\n");
  // Wrapped between words, each line a comment of its own.
  EXPECT_EQ(recipeSourcesComment("/srv/my inns", "the installed data", 40),
            "# innname.txt from '/srv/my inns',\n#   Menu.txt from the installed data\n");
}

}  // namespace
}  // namespace hostelry
