// --init-data: the installed files copied to the user's data directory in
// UTF-8, never over a sound file already there, and never half written.
#include "data/data_init.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp437.h"
#include "data/data_file.h"
#include "data/field_reader.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using testing::fileContents;
using testing::TempDir;
namespace fs = std::filesystem;


std::string shipped(const char* name) { return fileContents(std::string(HOSTELRY_SOURCE_DIR) + "/data/" + name); }

// Inputs whose only installed data directory is `installed`.
DataSearchInputs inputsFor(const TempDir& home, const TempDir& installed) {
  DataSearchInputs in;
  in.home = home.path().string();
  in.xdgDataDirs = "/nonexistent";
  in.installDataDirectory = installed.path().string();
  return in;
}

// The fields of a file as the program reads them, with their lines.
std::vector<std::pair<Text, long>> fieldsOf(const std::string& bytes) {
  std::vector<std::pair<Text, long>> fields;
  FieldReader(bytes).forEachField(
      [&](std::string_view text, const FieldInfo& info) { fields.push_back({Text(text), info.line}); });
  return fields;
}

TEST(InitData, CopiesInUtf8KeepsSoundFilesAndMovesBrokenOnesAside) {
  TempDir home, installed, current;
  installed.write("innname.txt", shipped("innname.txt"));
  installed.write("Menu.txt", shipped("Menu.txt"));
  DataSearchInputs in = inputsFor(home, installed);
  // A directory named for the run and the current directory are never the source.
  in.dataDirOption = current.path().string();
  in.dataDirVariable = current.path().string();
  current.write("Menu.txt", "the current directory's");

  const std::string user = home.file(".local/share/hostelry");
  DataInitReport report = initDataFiles(in, "");
  EXPECT_TRUE(report.status.ok()) << report.status.message();
  ASSERT_EQ(report.lines.size(), 3u);
  EXPECT_EQ(report.lines[0], "hostelry: copied " + installed.file("innname.txt") + " to " + user +
                                 "/innname.txt (UTF-8, LF line ends)");
  const std::string copy = fileContents(user + "/innname.txt");
  EXPECT_EQ(copy.find('\r'), std::string::npos);
  EXPECT_EQ(FieldReader(copy).encoding(), TextEncoding::Utf8);
  EXPECT_EQ(fieldsOf(copy), fieldsOf(shipped("innname.txt")));
  EXPECT_EQ(fieldsOf(fileContents(user + "/Menu.txt")), fieldsOf(shipped("Menu.txt")));

  // A sound file of the user's is kept; an empty one and one the program
  // would stop on are moved aside, the second time to a numbered name.
  std::string edited = copy;
  edited.replace(edited.find("The Wanderer's Rest"), 19, "My Own Inn");
  std::ofstream(user + "/innname.txt", std::ios::binary | std::ios::trunc) << edited;
  std::ofstream(user + "/Menu.txt", std::ios::binary | std::ios::trunc) << "";
  report = initDataFiles(in, "");
  EXPECT_TRUE(report.status.ok());
  EXPECT_EQ(report.lines[0], "hostelry: kept " + user + "/innname.txt, which is already there (move it away for a "
                                                        "fresh copy)");
  EXPECT_TRUE(fileContents(user + "/innname.txt") == edited);
  EXPECT_EQ(report.lines[1], "hostelry: moved " + user + "/Menu.txt, which is empty or has errors, to " + user +
                                 "/Menu.txt.bak");
  EXPECT_EQ(fileContents(user + "/Menu.txt.bak"), "");
  EXPECT_EQ(fieldsOf(fileContents(user + "/Menu.txt")), fieldsOf(shipped("Menu.txt")));

  std::ofstream(user + "/Menu.txt", std::ios::binary | std::ios::trunc) << "SPIRITS\nhigh class\nEND!\n";
  report = initDataFiles(in, "");
  EXPECT_TRUE(report.status.ok());
  EXPECT_EQ(fileContents(user + "/Menu.txt.bak.2"), "SPIRITS\nhigh class\nEND!\n");
  EXPECT_EQ(fileContents(user + "/Menu.txt.bak"), "");

  // Into another directory, as shipped: the user's files, now first on the path.
  const std::string other = home.file("campaign");
  report = initDataFiles(in, other, CopyEncoding::AsShipped);
  EXPECT_TRUE(report.status.ok());
  EXPECT_TRUE(fileContents(other + "/innname.txt") == edited);
  EXPECT_NE(report.lines.back().find("--data-dir " + other), std::string::npos) << report.lines.back();
}

TEST(InitData, AsShippedCopiesTheBytes) {
  TempDir home, installed;
  installed.write("innname.txt", shipped("innname.txt"));
  installed.write("Menu.txt", shipped("Menu.txt"));
  const DataInitReport report = initDataFiles(inputsFor(home, installed), home.file("d"), CopyEncoding::AsShipped);
  EXPECT_TRUE(report.status.ok());
  EXPECT_TRUE(fileContents(home.file("d/innname.txt")) == shipped("innname.txt"));
  EXPECT_TRUE(fileContents(home.file("d/Menu.txt")) == shipped("Menu.txt"));
}

// The closing advice names the directory in commands that run as pasted,
// whatever its name holds.
TEST(InitData, TheAdviceQuotesTheDirectoryForTheShell) {
  TempDir home, installed;
  installed.write("innname.txt", shipped("innname.txt"));
  installed.write("Menu.txt", shipped("Menu.txt"));
  const std::string target = home.file("my inns's data");
  const DataInitReport report = initDataFiles(inputsFor(home, installed), target, CopyEncoding::Utf8);
  ASSERT_TRUE(report.status.ok());
  const std::string quoted = "'" + home.file("my inns'\\''s data") + "'";
  EXPECT_EQ(report.lines.back(), "hostelry: edit the data files in " + target + " and read them with --data-dir " +
                                     quoted + " or HOSTELRY_DATA_DIR=" + quoted);
}

TEST(InitData, TheUtf8CopyReadsAsItsSourceByteForByte) {
  // Every byte a code page 437 file can hold, in plain and quoted fields
  // (whose line ends are their text), a count, and text after a Ctrl-Z.
  std::string every;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n' && b != ',' && b != '"' && b != 0x1A) every += static_cast<char>(b);
  const std::string source = "Key\r\n 2 \r\n" + every + "\r\n\"a, \r\nquoted\rfield\"  ,\tnext\r\n\0x\rEND!\r\n" +
                             std::string("\x1a") + "after \x81\r\n";
  const std::string copy = utf8Copy(source);
  EXPECT_EQ(FieldReader(copy).encoding(), TextEncoding::Utf8);
  EXPECT_EQ(fieldsOf(copy), fieldsOf(source));
  EXPECT_NE(copy.find("\"a, \r\nquoted\rfield\""), std::string::npos) << "the quoted line ends are kept";
  EXPECT_NE(copy.find("\x1a" "after "), std::string::npos) << "Ctrl-Z still ends the file";
  // A UTF-8 source keeps its bytes; only its line ends become LF.
  EXPECT_EQ(utf8Copy("Zum Gr\xc3\xbcnen\r\nBaum\r"), "Zum Gr\xc3\xbcnen\nBaum\n");
}

TEST(InitData, AFullDiskLeavesNoFile) {
  TempDir home, installed;
  installed.write("innname.txt", shipped("innname.txt"));
  installed.write("Menu.txt", shipped("Menu.txt"));
  // Writes past 1 KB fail as on a full disk (EFBIG instead of a signal).
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1024;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const DataInitReport report = initDataFiles(inputsFor(home, installed), home.file("d"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(report.status.ok());
  EXPECT_NE(report.status.message().find("File too large"), std::string::npos) << report.status.message();
  EXPECT_TRUE(fs::is_empty(home.file("d"))) << "a failed copy leaves nothing behind";
}

TEST(InitData, WithoutHomeItAsksForADirectory) {
  TempDir installed;
  DataSearchInputs in;
  in.installDataDirectory = installed.path().string();
  EXPECT_TRUE(userDataDirectory(in).status().isNotFound());
  const DataInitReport report = initDataFiles(in, "");
  EXPECT_FALSE(report.status.ok());
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0], "hostelry: no directory to copy the data files to: HOME and XDG_DATA_HOME are unset; "
                             "name one: hostelry --init-data DIR");
}

TEST(InitData, NoInstalledFileIsAFailureThatSaysWhereItLooked) {
  TempDir home, installed;
  installed.write("innname.txt", shipped("innname.txt"));
  const DataInitReport report = initDataFiles(inputsFor(home, installed), "");
  EXPECT_FALSE(report.status.ok());
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[1].rfind("hostelry: no installed Menu.txt to copy; looked for ", 0), 0u) << report.lines[1];
  EXPECT_NE(report.lines[1].find(installed.file("Menu.txt")), std::string::npos) << report.lines[1];
}

}  // namespace
}  // namespace hostelry
