// The data search path and the lookup of a file on it.
#include "data/data_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/build_config.h"

namespace hostelry {

namespace {

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

std::string joined(const std::string& directory, const std::string& name) {
  return std::filesystem::path(directory).append(name).lexically_normal().string();
}

// The directory of the running program, from the kernel's link to it.
std::string programDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return "";
  return program.parent_path().string();
}

}  // namespace

bool isInstalledOrUserData(DataOrigin origin) {
  switch (origin) {
    case DataOrigin::DataDirOption:
    case DataOrigin::DataDirVariable:
    case DataOrigin::CurrentDirectory: return false;
    case DataOrigin::UserDataDirectory:
    case DataOrigin::SystemDataDirectory:
    case DataOrigin::BesideProgram:
    case DataOrigin::InstallPrefix: return true;
  }
  return false;
}

std::string pathInDirectory(const std::string& directory, const std::string& fileName) {
  if (directory.empty() || directory == ".") return fileName;
  if (directory.back() == '/') return directory + fileName;
  return directory + "/" + fileName;
}

DataFiles::DataFiles() : entries_{{".", DataOrigin::CurrentDirectory}} {}

DataFiles::DataFiles(std::string directory, DataOrigin origin) : entries_{{std::move(directory), origin}} {}

DataFiles::DataFiles(std::vector<DataSearchEntry> entries) : entries_(std::move(entries)) {}

FoundDataFile DataFiles::locate(const std::string& fileName) const {
  for (const DataSearchEntry& entry : entries_) {
    std::string candidate = pathInDirectory(entry.directory, fileName);
    if (isRegularFile(candidate)) return {true, std::move(candidate), entry.origin};
  }
  // With a single entry the path names it, so the open's failure says where;
  // with several, the bare name, and the caller says where it looked.
  if (entries_.size() == 1) return {false, pathInDirectory(entries_[0].directory, fileName), entries_[0].origin};
  return {false, fileName, DataOrigin::CurrentDirectory};
}

std::string DataFiles::path(const std::string& fileName) const {
  if (entries_.size() == 1) return pathInDirectory(entries_[0].directory, fileName);
  return locate(fileName).path;
}

std::string DataFiles::placesText(const std::string& fileName) const {
  std::string text;
  for (const DataSearchEntry& entry : entries_) {
    if (!text.empty()) text += ", ";
    text += entry.directory == "." ? "./" + fileName : pathInDirectory(entry.directory, fileName);
  }
  return text;
}

Result<std::string> userDataDirectory(const DataSearchInputs& in) {
  if (isSet(in.xdgDataHome) && in.xdgDataHome->front() == '/') return joined(*in.xdgDataHome, "hostelry");
  if (isSet(in.home)) return joined(*in.home, ".local/share/hostelry");
  return Status::notFound("no user data directory: HOME and XDG_DATA_HOME are unset");
}

DataFiles dataSearchPath(const DataSearchInputs& in) {
  if (isSet(in.dataDirOption)) return DataFiles(*in.dataDirOption, DataOrigin::DataDirOption);
  if (isSet(in.dataDirVariable)) return DataFiles(*in.dataDirVariable, DataOrigin::DataDirVariable);

  std::vector<DataSearchEntry> entries;
  auto add = [&entries](std::string directory, DataOrigin origin) {
    if (directory.empty()) return;
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const DataSearchEntry& e) { return e.directory == directory; });
    if (!known) entries.push_back({std::move(directory), origin});
  };
  add(".", DataOrigin::CurrentDirectory);
  if (const Result<std::string> user = userDataDirectory(in); user.ok()) add(*user, DataOrigin::UserDataDirectory);
  const std::string dirs = isSet(in.xdgDataDirs) ? *in.xdgDataDirs : "/usr/local/share:/usr/share";
  for (size_t from = 0; from <= dirs.size();) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    const std::string dir = dirs.substr(from, to - from);
    if (!dir.empty() && dir.front() == '/') add(joined(dir, "hostelry"), DataOrigin::SystemDataDirectory);
    from = to + 1;
  }
  if (!in.programDirectory.empty())
    add(joined(in.programDirectory, "../share/hostelry"), DataOrigin::BesideProgram);
  if (!in.installDataDirectory.empty())
    add(std::filesystem::path(in.installDataDirectory).lexically_normal().string(), DataOrigin::InstallPrefix);
  return DataFiles(std::move(entries));
}

DataSearchInputs processSearchInputs(std::optional<std::string> dataDirOption) {
  DataSearchInputs in;
  in.dataDirOption = std::move(dataDirOption);
  in.dataDirVariable = variable("HOSTELRY_DATA_DIR");
  in.xdgDataHome = variable("XDG_DATA_HOME");
  in.xdgDataDirs = variable("XDG_DATA_DIRS");
  in.home = variable("HOME");
  in.programDirectory = programDirectory();
  in.installDataDirectory = kDataInstallDirectory;
  return in;
}

}  // namespace hostelry
