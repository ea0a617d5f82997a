// The plain line after a failure: which file, where the program looked and
// what to do, in words that fit one place or several.
#include "app/failure_advice.h"

#include <gtest/gtest.h>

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
