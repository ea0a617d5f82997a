// The copy of the installed data files.
#include "data/data_init.h"

#include <filesystem>
#include <system_error>

namespace hostelry {

namespace fs = std::filesystem;

namespace {

bool sameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) || fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

}  // namespace

DataInitReport initDataFiles(const DataSearchInputs& inputs, const std::string& destination) {
  DataInitReport report;
  const std::string target = destination.empty() ? userDataDirectory(inputs) : destination;
  if (target.empty()) {
    report.ok = false;
    report.lines.push_back("hostelry: no directory to copy the data files to: HOME and XDG_DATA_HOME are unset; "
                           "name one: hostelry --init-data DIR");
    return report;
  }
  // The installed and user data directories only, and not the target.
  DataSearchInputs installedOnly = inputs;
  installedOnly.dataDirOption.reset();
  installedOnly.dataDirVariable.reset();
  const DataFiles searchPath = dataSearchPath(installedOnly);
  std::vector<DataSearchEntry> sources;
  for (const DataSearchEntry& entry : searchPath.entries())
    if (isInstalledOrUserData(entry.origin) && !sameDirectory(entry.directory, target)) sources.push_back(entry);
  const DataFiles installed(sources);

  std::error_code error;
  fs::create_directories(target, error);
  if (error) {
    report.ok = false;
    report.lines.push_back("hostelry: cannot make the directory " + target + ": " + error.message());
    return report;
  }
  for (const char* name : {kInnNameFileName, kMenuFileName}) {
    const std::string to = pathInDirectory(target, name);
    if (fs::exists(to, error)) {
      report.lines.push_back("hostelry: kept " + to + ", which is already there (move it away for a fresh copy)");
      continue;
    }
    const FoundDataFile from = installed.locate(name);
    if (!from.found) {
      report.ok = false;
      report.lines.push_back("hostelry: no installed " + std::string(name) + " to copy; looked for " +
                             (sources.empty() ? std::string("it in no directory") : installed.placesText(name)));
      continue;
    }
    fs::copy_file(from.path, to, fs::copy_options::none, error);
    if (error) {
      report.ok = false;
      report.lines.push_back("hostelry: cannot copy " + from.path + " to " + to + ": " + error.message());
      continue;
    }
    report.lines.push_back("hostelry: copied " + from.path + " to " + to);
  }
  if (report.ok) {
    const bool isUserDirectory = sameDirectory(target, userDataDirectory(inputs));
    report.lines.push_back(
        isUserDirectory
            ? "hostelry: edit the data files in " + target + "; the program reads them from there in any directory "
                                                             "(a file in the current directory comes first)"
            : "hostelry: edit the data files in " + target + " and read them with --data-dir " + target +
                  " or HOSTELRY_DATA_DIR=" + target);
  }
  return report;
}

}  // namespace hostelry
