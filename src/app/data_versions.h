// The versions of the data files a session has rolled on.
//
// Every choice reads the data files as they stand at that moment, and a
// user may edit them while the program runs. Undo gives back an earlier inn
// by rolling the choices again, so it must read the files as they were when
// those choices were made. DataVersions tells the versions of the two files
// apart as they change: a cheap look at each file (its identity, size and
// times) tells whether it may have changed, and only then are its bytes
// read and their digest compared. A version is shared by whoever keeps it
// (a copy of the inn that undo returns to) and holds the files' bytes, so a
// version that is gone from the disk can be put back in a private directory
// for as long as a replay reads it; it is dropped when nothing keeps it.
// Files too large to keep a copy of in memory are known by their digest
// alone: no replay can read them once they change, so undo keeps the inn
// itself at every choice made on them.
#pragma once

#include <sys/stat.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/data_files.h"

namespace hostelry {

class DataVersions {
 public:
  explicit DataVersions(const DataFiles& files) : files_(files) {}

  // The most bytes of the two files a version keeps.
  static constexpr size_t kMostKeptBytes = size_t{1} << 20;

  // One version: a digest of both files, and each file's bytes (none when
  // it could not be read) if they are kept.
  struct Contents {
    std::string digest;
    bool kept = false;
    std::array<std::optional<std::string>, 2> bytes;
  };
  using Version = std::shared_ptr<const Contents>;

  // The data files' version as they are now: the last one while they hold
  // it, a new one when they changed.
  Version current();

  // A search path that reads the files as they were in a version: the files
  // themselves while they still hold it (or when the version's bytes were
  // not kept), otherwise a copy made in a private directory, which lives as
  // long as the returned value.
  class Reading {
   public:
    const DataFiles& files() const { return copy_ ? *copy_ : *original_; }
    Reading(Reading&&) noexcept;
    ~Reading();

   private:
    friend class DataVersions;
    Reading(const DataFiles* original, std::optional<DataFiles> copy, std::string directory);
    const DataFiles* original_;
    std::optional<DataFiles> copy_;
    std::string directory_;  // the private directory; empty when none
  };
  Reading readingOf(const Version& version);

 private:
  // What a look at one file gives without reading it; missing: not there.
  struct Look {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    std::string path;
    bool operator==(const Look& other) const;
  };
  std::array<Look, 2> look() const;

  const DataFiles& files_;
  std::optional<std::array<Look, 2>> lastLook_;
  Version last_;
};

}  // namespace hostelry
