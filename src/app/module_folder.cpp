// Claiming a folder's name, filling a temporary folder and moving it in.
#include "app/module_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/checked_output.h"
#include "base/cp437.h"
#include "data/data_files.h"

namespace hostelry {

namespace {

// As for notes: a directory holding this many modules of one name is not a
// place to add another.
constexpr int kMostNumbers = 10000;

Status cannot(const std::string& what, const std::string& path, int error) {
  return Status::ioError("cannot " + what + " " + terminalSafe(path) + ": " + std::strerror(error));
}

}  // namespace

ModuleFolder::ModuleFolder(std::string name, std::string path, std::string temporary)
    : name_(std::move(name)), path_(std::move(path)), temporary_(std::move(temporary)) {}

ModuleFolder::ModuleFolder(ModuleFolder&& other) noexcept
    : name_(std::move(other.name_)),
      path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      appended_(std::move(other.appended_)),
      done_(other.done_) {
  other.done_ = true;
}

ModuleFolder::~ModuleFolder() {
  if (done_) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporary_, ignored);
  ::rmdir(path_.c_str());  // only while it is still the empty claim
}

Result<ModuleFolder> ModuleFolder::claim(const std::string& directory, const std::string& stem) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return Status::ioError("cannot make the directory " + terminalSafe(directory) + ": " + error.message());
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string name = stem + (number > 1 ? "-" + std::to_string(number) : "");
    const std::string path = pathInDirectory(directory, name);
    if (::mkdir(path.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      return cannot("make", path, errno);
    }
    std::string temporary = pathInDirectory(directory, "." + name + ".partial-XXXXXX");
    if (::mkdtemp(temporary.data()) == nullptr) {
      const int failed = errno;
      ::rmdir(path.c_str());
      return cannot("make", temporary, failed);
    }
    return ModuleFolder(name, path, temporary);
  }
  return Status::ioError("cannot write into " + terminalSafe(directory) + ": every name for " + terminalSafe(stem) +
                         " is taken");
}

Status ModuleFolder::write(const std::string& relativePath, const std::string& bytes) {
  const std::filesystem::path file = std::filesystem::path(temporary_) / relativePath;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return Status::ioError("cannot make " + terminalSafe(file.parent_path().string()) + ": " + error.message());
  try {
    if (!writeNewFile(file.string(), bytes)) return cannot("write", file.string(), EEXIST);
  } catch (const WriteFailure& failure) {
    return cannot("write", file.string(), failure.error());
  }
  return Status::okStatus();
}

Status ModuleFolder::append(const std::string& relativePath, const std::string& bytes) {
  const std::filesystem::path file = std::filesystem::path(temporary_) / relativePath;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return Status::ioError("cannot make " + terminalSafe(file.parent_path().string()) + ": " + error.message());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return cannot("write", file.string(), errno);
  appended_.insert(file.string());
  size_t done = 0;
  int failed = 0;
  while (done < bytes.size() && failed == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR) failed = errno;
  }
  if (::close(fd) != 0 && failed == 0) failed = errno;
  return failed ? cannot("write", file.string(), failed) : Status::okStatus();
}

Result<std::string> ModuleFolder::commit() {
  // The files added to piece by piece reach the disk before the folder
  // takes its name (the new ones did as they were written).
  for (const std::string& file : appended_) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int failed = fd < 0 ? errno : ::fsync(fd) != 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    if (failed) return cannot("write", file, failed);
  }
  // A rename onto an empty directory replaces it in one step.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) return cannot("move the module into", path_, errno);
  done_ = true;
  return path_;
}

}  // namespace hostelry
