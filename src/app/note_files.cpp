// New note files: a free name, and the note written whole under it.
#include "app/note_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/checked_output.h"
#include "base/cp437.h"
#include "data/data_files.h"

namespace hostelry {

namespace {

// The longest name the common file systems take, in bytes: a note named
// within it can be copied to any of them.
constexpr size_t kPortableNameMax = 255;

// The longest name the directory's file system takes, at most the portable one.
size_t nameMaxOf(const std::string& directory) {
  errno = 0;
  const long max = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
  if (max <= 0) return kPortableNameMax;
  return std::min(static_cast<size_t>(max), kPortableNameMax);
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string shortenedStem(const std::string& stem, size_t maxBytes) {
  if (stem.size() <= maxBytes) return stem;
  size_t cut = maxBytes;
  while (cut > 0 && isContinuationByte(stem[cut])) --cut;
  while (cut > 0 && (stem[cut - 1] == ' ' || stem[cut - 1] == '.' || stem[cut - 1] == '-')) --cut;
  return stem.substr(0, cut);
}

NoteFolder::NoteFolder(std::string directory) : directory_(std::move(directory)) {}

Result<std::string> NoteFolder::write(const std::string& stem, const std::string& audience,
                                      const std::string& extension, const std::string& content) {
  if (!made_) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) return Status::ioError("cannot make the directory " + terminalSafe(directory_) + ": " + error.message());
    made_ = true;
    nameMax_ = nameMaxOf(directory_);
  }
  const std::string tail = audience + (extension.empty() ? "" : "." + extension);
  const size_t reserved = tail.size() + 1 + std::to_string(kMostNoteNumbers).size();
  std::string fitted = shortenedStem(stem, nameMax_ > reserved ? nameMax_ - reserved : 0);
  if (fitted.empty()) fitted = "inn";
  const std::string key = fitted + '\0' + tail;
  long& next = nextNumber_.try_emplace(key, 1).first->second;
  const long first = next;
  auto nameAt = [&](size_t k) -> std::string {
    const long number = first + static_cast<long>(k);
    if (number > kMostNoteNumbers) return "";
    return pathInDirectory(directory_, fitted + (number > 1 ? "-" + std::to_string(number) : "") + tail);
  };
  try {
    const std::optional<size_t> given = writeNewFileNamed(directory_, nameAt, content);
    if (given) {
      next = first + static_cast<long>(*given) + 1;
      return nameAt(*given);
    }
  } catch (const WriteFailure& failure) {
    return Status::ioError("cannot write " + terminalSafe(failure.path()) + ": " + std::strerror(failure.error()));
  }
  return Status::ioError("cannot write into " + terminalSafe(directory_) + ": every name for " +
                         terminalSafe(fitted) + " is taken");
}

Result<std::string> writeNewNote(const std::string& directory, const std::string& stem, const std::string& audience,
                                 const std::string& extension, const std::string& content) {
  NoteFolder folder(directory);
  return folder.write(stem, audience, extension, content);
}

}  // namespace hostelry
