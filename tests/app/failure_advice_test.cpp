// The plain line after a failure: which file, where the program looked and
// what to do, in words that fit one place or several.
#include "app/failure_advice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/data_file.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

TEST(FailureAdvice, AMissingFileNamesThePlacesLookedIn) {
  const ProgramFailure missing(FailureKind::FileNotFound, "innname.txt");
  EXPECT_EQ(failureAdvice(missing, DataFiles("/srv/inns"), "hostelry --check-data"),
            "hostelry: the data file innname.txt was not found; looked for /srv/inns/innname.txt. Put innname.txt "
            "there (hostelry --init-data copies the installed data files to your data directory for editing, and "
            "--data-dir DIR names another directory).");
  const DataFiles path({DataSearchEntry{".", DataOrigin::CurrentDirectory},
                        DataSearchEntry{"/usr/share/hostelry", DataOrigin::SystemDataDirectory}});
  const std::string line = failureAdvice(missing, path, "hostelry --check-data");
  EXPECT_NE(line.find("looked for ./innname.txt, /usr/share/hostelry/innname.txt. Put innname.txt in one of those "
                      "places (hostelry --init-data"),
            std::string::npos)
      << line;
}

TEST(FailureAdvice, AFileThatIsThereButCannotBeReadSaysWhy) {
  // The screen's report stays "File not found"; the line says what the
  // checker says of the file.
  testing::TempDir dir;
  const std::string fifo = dir.file("Menu.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string directory = dir.file("innname.txt");
  ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
  for (const std::string& path : {fifo, directory}) {
    DataFile file;
    try {
      file.open(path);
      ADD_FAILURE() << path << " opened";
    } catch (const ProgramFailure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::FileNotFound);
      EXPECT_EQ(failure.reason(), "is not a regular file");
      const std::string line = failureAdvice(failure, DataFiles(dir.path().string()), "hostelry --check-data");
      EXPECT_EQ(line.rfind("hostelry: the data file " + path + " is not a regular file (hostelry --init-data", 0), 0u)
          << line;
    }
  }
  const ProgramFailure denied(FailureKind::FileNotFound, "/srv/inns/Menu.txt", "cannot be opened: Permission denied");
  EXPECT_EQ(failureAdvice(denied, DataFiles("/srv/inns"), "hostelry --check-data").rfind(
                "hostelry: the data file /srv/inns/Menu.txt cannot be opened: Permission denied (", 0),
            0u);
}

TEST(FailureAdvice, OnlyDataFilesGetALine) {
  EXPECT_EQ(failureAdvice(ProgramFailure(FailureKind::IllegalFunctionCall), DataFiles("."), "hostelry --check-data"),
            "");
  const std::string faulty = failureAdvice(ProgramFailure(FailureKind::DataFileError, "./Menu.txt"), DataFiles("."),
                                           "hostelry --check-data");
  EXPECT_NE(faulty.find("./Menu.txt"), std::string::npos);
  EXPECT_NE(faulty.find("Run hostelry --check-data to see where"), std::string::npos);
}

}  // namespace
}  // namespace hostelry
