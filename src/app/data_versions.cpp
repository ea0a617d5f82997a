// Numbering the data files' contents, and putting an old version back for a replay.
#include "app/data_versions.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/sha256.h"
#include "data/regular_file.h"

namespace hostelry {

namespace {

constexpr std::array<const char*, 2> kFileNames = {kInnNameFileName, kMenuFileName};

// The file's bytes as the reader would see them; none when it opens as no
// regular file (the reader then fails on it as it would have).
std::optional<std::string> readBytes(const std::string& path) {
  const Result<RegularFile> opened = openRegularFile(path);
  if (!opened.ok()) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  for (ssize_t n; (n = ::read(opened->fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      ::close(opened->fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(opened->fd);
  return bytes;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool DataVersions::Look::operator==(const Look& other) const {
  return present == other.present && device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed) && path == other.path;
}

std::array<DataVersions::Look, 2> DataVersions::look() const {
  std::array<Look, 2> looks;
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    std::string path = files_.path(kFileNames[i]);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      looks[i].path = std::move(path);
      continue;
    }
    looks[i] = Look{true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, std::move(path)};
  }
  return looks;
}

DataVersions::Version DataVersions::current() {
  const std::array<Look, 2> now = look();
  if (last_ && lastLook_ == now) return last_;
  Contents contents;
  Sha256 hash;
  size_t total = 0;
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    std::optional<std::string>& bytes = contents.bytes[i];
    bytes = readBytes(now[i].path);
    // Each file as whether it was read, its length and its bytes, so that
    // no two pairs of files hash alike.
    hash.update(bytes ? "file " + std::to_string(bytes->size()) + "\n" : std::string("none\n"));
    if (bytes) hash.update(*bytes);
    total += bytes ? bytes->size() : 0;
  }
  contents.digest = hash.hexDigest();
  lastLook_ = now;
  // Touched but not changed (saved again as it was): the same version.
  if (last_ && last_->digest == contents.digest) return last_;
  contents.kept = total <= kMostKeptBytes;
  if (!contents.kept) contents.bytes = {};
  last_ = std::make_shared<const Contents>(std::move(contents));
  return last_;
}

DataVersions::Reading DataVersions::readingOf(const Version& version) {
  if (!version || !version->kept || version == current()) return Reading(&files_, std::nullopt, "");
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "hostelry-undo-XXXXXX").string();
  if (error) pattern = "/tmp/hostelry-undo-XXXXXX";
  if (!::mkdtemp(pattern.data())) return Reading(&files_, std::nullopt, "");
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    const std::optional<std::string>& bytes = version->bytes[i];
    if (!bytes) continue;
    std::ofstream out(pathInDirectory(pattern, kFileNames[i]), std::ios::binary);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  }
  return Reading(&files_, DataFiles{pattern}, pattern);
}

DataVersions::Reading::Reading(const DataFiles* original, std::optional<DataFiles> copy, std::string directory)
    : original_(original), copy_(std::move(copy)), directory_(std::move(directory)) {}

DataVersions::Reading::Reading(Reading&& other) noexcept
    : original_(other.original_), copy_(std::move(other.copy_)), directory_(std::move(other.directory_)) {
  other.directory_.clear();
}

DataVersions::Reading::~Reading() {
  if (directory_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace hostelry
