// Where the data files are read from: the data search path.
//
// Each data file is looked up on its own, entry by entry, so a user can put
// just a Menu.txt of their own in front of the installed one. A directory
// named with --data-dir, or else in HOSTELRY_DATA_DIR, is the whole path;
// otherwise the path is the current directory, the user's data directory
// ($XDG_DATA_HOME/hostelry), each DIR/hostelry of $XDG_DATA_DIRS, the data
// directory beside the program (BIN/../share/hostelry, so an install under
// any prefix, an unpacked package and the build tree find their data) and
// the data directory of the prefix the program was built for.
//
// The name and food steps ask for their file's path at the moment they open
// it, so a file put in place during a session is found on the next roll; the
// checker checks the same paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/status.h"

namespace hostelry {

inline constexpr const char* kInnNameFileName = "innname.txt";
inline constexpr const char* kMenuFileName = "Menu.txt";

// Which kind of search-path entry a directory is.
enum class DataOrigin {
  DataDirOption,        // --data-dir DIR
  DataDirVariable,      // HOSTELRY_DATA_DIR
  CurrentDirectory,
  UserDataDirectory,    // $XDG_DATA_HOME/hostelry
  SystemDataDirectory,  // DIR/hostelry of $XDG_DATA_DIRS
  BesideProgram,        // BIN/../share/hostelry
  InstallPrefix,        // the data directory of the prefix built for
};

// True for the user's and the installed data directories, where the
// program's own data files live; false for a directory the user named for
// this run (--data-dir, HOSTELRY_DATA_DIR) and for the current directory.
bool isInstalledOrUserData(DataOrigin origin);

struct DataSearchEntry {
  std::string directory;
  DataOrigin origin;
};

struct FoundDataFile {
  bool found = false;
  std::string path;   // where it was found; when not found, the bare file name
  DataOrigin origin = DataOrigin::CurrentDirectory;  // of the entry it was found in
};

class DataFiles {
 public:
  // The current directory only.
  DataFiles();
  // One directory only, as --data-dir names it.
  explicit DataFiles(std::string directory, DataOrigin origin = DataOrigin::DataDirOption);
  explicit DataFiles(std::vector<DataSearchEntry> entries);

  const std::vector<DataSearchEntry>& entries() const { return entries_; }

  // The first entry that holds the file as a regular file.
  FoundDataFile locate(const std::string& fileName) const;
  // Where to open the file: where it was found, or the bare file name, which
  // then fails to open as "File not found". With one directory there is
  // nothing to choose, and no lookup is made: the open itself tells.
  std::string path(const std::string& fileName) const;
  std::string innNames() const { return path(kInnNameFileName); }
  std::string menu() const { return path(kMenuFileName); }

  // The places a file is looked for, for messages: "./innname.txt, ...".
  std::string placesText(const std::string& fileName) const;

 private:
  std::vector<DataSearchEntry> entries_;
};

// The file name in a directory; "." gives the bare name.
std::string pathInDirectory(const std::string& directory, const std::string& fileName);

// What the search path is built from.
struct DataSearchInputs {
  std::optional<std::string> dataDirOption;    // --data-dir
  std::optional<std::string> dataDirVariable;  // HOSTELRY_DATA_DIR
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> xdgDataDirs;
  std::optional<std::string> home;
  std::string programDirectory;       // where the running program is; empty when unknown
  std::string installDataDirectory;   // the data directory of the prefix built for
};

// The search path for the inputs (unset and empty variables alike are left
// out; the XDG variables take their defaults and relative paths in them are
// passed over, as the XDG rules ask). Equal directories appear once.
DataFiles dataSearchPath(const DataSearchInputs& inputs);

// The inputs of this process: its environment, the directory of its
// program and the install prefix it was built for.
DataSearchInputs processSearchInputs(std::optional<std::string> dataDirOption);

// The user's data directory, where --init-data puts the files by default:
// $XDG_DATA_HOME/hostelry or ~/.local/share/hostelry; NotFound when neither
// is set.
Result<std::string> userDataDirectory(const DataSearchInputs& inputs);

}  // namespace hostelry
