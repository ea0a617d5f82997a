// --init-data: the installed files copied to the user's data directory,
// never over a file already there.
#include "data/data_init.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_files.h"

namespace hostelry {
namespace {

using testing::TempDir;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InitData, CopiesTheInstalledFilesAndKeepsFilesAlreadyThere) {
  TempDir home, installed, current;
  installed.write("innname.txt", "names");
  installed.write("Menu.txt", "menu");
  DataSearchInputs in;
  in.home = home.path().string();
  in.xdgDataDirs = "/nonexistent";
  in.installDataDirectory = installed.path().string();
  // A directory named for the run and the current directory are never the source.
  in.dataDirOption = current.path().string();
  in.dataDirVariable = current.path().string();
  current.write("Menu.txt", "the current directory's");

  const std::string user = home.file(".local/share/hostelry");
  DataInitReport report = initDataFiles(in, "");
  EXPECT_TRUE(report.ok);
  ASSERT_EQ(report.lines.size(), 3u);
  EXPECT_EQ(report.lines[0], "hostelry: copied " + installed.file("innname.txt") + " to " + user + "/innname.txt");
  EXPECT_EQ(contents(user + "/Menu.txt"), "menu");

  std::ofstream(user + "/Menu.txt", std::ios::binary | std::ios::trunc) << "edited";
  report = initDataFiles(in, "");
  EXPECT_TRUE(report.ok);
  EXPECT_EQ(report.lines[1], "hostelry: kept " + user + "/Menu.txt, which is already there (move it away for a "
                                                        "fresh copy)");
  EXPECT_EQ(contents(user + "/Menu.txt"), "edited");

  // Into another directory: the user's files, now first on the path.
  const std::string other = home.file("campaign");
  report = initDataFiles(in, other);
  EXPECT_TRUE(report.ok);
  EXPECT_EQ(contents(other + "/Menu.txt"), "edited");
  EXPECT_NE(report.lines.back().find("--data-dir " + other), std::string::npos) << report.lines.back();
}

TEST(InitData, NoInstalledFileIsAFailureThatSaysWhereItLooked) {
  TempDir home, installed;
  installed.write("innname.txt", "names");
  DataSearchInputs in;
  in.home = home.path().string();
  in.xdgDataDirs = "/nonexistent";
  in.installDataDirectory = installed.path().string();
  const DataInitReport report = initDataFiles(in, "");
  EXPECT_FALSE(report.ok);
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[1].rfind("hostelry: no installed Menu.txt to copy; looked for ", 0), 0u) << report.lines[1];
  EXPECT_NE(report.lines[1].find(installed.file("Menu.txt")), std::string::npos) << report.lines[1];
}

}  // namespace
}  // namespace hostelry
