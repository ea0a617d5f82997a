// A new LevelDB database holding a set of puts, made without LevelDB.
//
// The compendium packs of a Foundry module are LevelDB directories. Such a
// database can hold its whole content in its write-ahead log: the database
// replays the log when it is next opened, as after a crash, and the keys
// are then read like any others. So the files are CURRENT, a manifest with
// one version edit (the bytewise comparator, the log's number, no tables),
// and one log with one write batch of every put, in the order given.
// The format is in leveldb_format.h.
#pragma once

#include <string>
#include <vector>

namespace hostelry {

struct LevelDbPut {
  std::string key;
  std::string value;
};

struct LevelDbFile {
  std::string name;  // within the database's directory
  std::string bytes;
};

// The files of a database whose keys are exactly these (no key twice).
std::vector<LevelDbFile> levelDbFiles(const std::vector<LevelDbPut>& puts);

// Records in the log format: each payload as one record, split over blocks.
class LevelDbLogWriter {
 public:
  void addRecord(const std::string& payload);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace hostelry
