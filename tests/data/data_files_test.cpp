// The data search path: which directories, in which order, and where a file
// is found on it.
#include "data/data_files.h"

#include <gtest/gtest.h>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using testing::TempDir;

std::vector<std::string> directories(const DataFiles& files) {
  std::vector<std::string> out;
  for (const DataSearchEntry& e : files.entries()) out.push_back(e.directory);
  return out;
}

DataSearchInputs typicalInputs() {
  DataSearchInputs in;
  in.home = "/home/gm";
  in.programDirectory = "/opt/inns/bin";
  in.installDataDirectory = "/usr/local/share/hostelry";
  return in;
}

TEST(DataSearchPath, DefaultOrderWithUnsetVariables) {
  const DataFiles files = dataSearchPath(typicalInputs());
  // /usr/local/share/hostelry, the prefix built for, is already on the path
  // through XDG_DATA_DIRS' default, so it appears once.
  EXPECT_EQ(directories(files),
            (std::vector<std::string>{".", "/home/gm/.local/share/hostelry", "/usr/local/share/hostelry",
                                      "/usr/share/hostelry", "/opt/inns/share/hostelry"}));
  std::vector<DataOrigin> origins;
  for (const DataSearchEntry& e : files.entries()) origins.push_back(e.origin);
  EXPECT_EQ(origins, (std::vector<DataOrigin>{DataOrigin::CurrentDirectory, DataOrigin::UserDataDirectory,
                                              DataOrigin::SystemDataDirectory, DataOrigin::SystemDataDirectory,
                                              DataOrigin::BesideProgram}));
}

TEST(DataSearchPath, XdgVariablesReplaceTheirDefaultsAndRelativeEntriesArePassedOver) {
  DataSearchInputs in = typicalInputs();
  in.xdgDataHome = "/data/me";
  in.xdgDataDirs = "/a:relative/dir::/b/";
  in.installDataDirectory = "/prefix/share/hostelry";
  EXPECT_EQ(directories(dataSearchPath(in)),
            (std::vector<std::string>{".", "/data/me/hostelry", "/a/hostelry", "/b/hostelry",
                                      "/opt/inns/share/hostelry", "/prefix/share/hostelry"}));
  in.xdgDataHome = "relative";  // not absolute: the default under HOME
  in.xdgDataDirs = "";          // empty: the default
  EXPECT_EQ(directories(dataSearchPath(in))[1], "/home/gm/.local/share/hostelry");
  EXPECT_EQ(directories(dataSearchPath(in))[2], "/usr/local/share/hostelry");
}

TEST(DataSearchPath, DataDirOptionThenVariableIsTheWholePath) {
  DataSearchInputs in = typicalInputs();
  in.dataDirVariable = "/from/env";
  in.dataDirOption = "/from/option";
  DataFiles files = dataSearchPath(in);
  ASSERT_EQ(files.entries().size(), 1u);
  EXPECT_EQ(files.entries()[0].directory, "/from/option");
  EXPECT_EQ(files.entries()[0].origin, DataOrigin::DataDirOption);
  in.dataDirOption.reset();
  files = dataSearchPath(in);
  ASSERT_EQ(files.entries().size(), 1u);
  EXPECT_EQ(files.entries()[0].origin, DataOrigin::DataDirVariable);
  in.dataDirVariable = "";  // an empty variable counts as unset
  EXPECT_GT(dataSearchPath(in).entries().size(), 1u);
}

TEST(DataSearchPath, EachFileIsFoundInTheFirstEntryThatHoldsIt) {
  TempDir user, installed;
  user.write("Menu.txt", "x");
  installed.write("Menu.txt", "x");
  installed.write("innname.txt", "x");
  std::filesystem::create_directory(user.path() / "innname.txt");  // a directory is no data file
  const DataFiles files({{user.path().string(), DataOrigin::UserDataDirectory},
                         {installed.path().string(), DataOrigin::InstallPrefix}});
  const FoundDataFile menu = files.locate("Menu.txt");
  EXPECT_TRUE(menu.found);
  EXPECT_EQ(menu.path, user.file("Menu.txt"));
  EXPECT_EQ(menu.origin, DataOrigin::UserDataDirectory);
  const FoundDataFile names = files.locate("innname.txt");
  EXPECT_EQ(names.path, installed.file("innname.txt"));
  EXPECT_EQ(names.origin, DataOrigin::InstallPrefix);
  const FoundDataFile none = files.locate("missing.txt");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.path, "missing.txt");
  EXPECT_EQ(files.placesText("x.txt"), user.file("x.txt") + ", " + installed.file("x.txt"));
}

TEST(DataSearchPath, OnlyUserAndInstalledDirectoriesCountAsTheProgramsData) {
  for (DataOrigin o : {DataOrigin::DataDirOption, DataOrigin::DataDirVariable, DataOrigin::CurrentDirectory})
    EXPECT_FALSE(isInstalledOrUserData(o));
  for (DataOrigin o : {DataOrigin::UserDataDirectory, DataOrigin::SystemDataDirectory, DataOrigin::BesideProgram,
                       DataOrigin::InstallPrefix})
    EXPECT_TRUE(isInstalledOrUserData(o));
}

}  // namespace
}  // namespace hostelry
