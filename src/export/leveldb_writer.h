// A new LevelDB database holding a set of puts, made without LevelDB.
//
// The compendium packs of a Foundry module are LevelDB directories. Such a
// database can hold its whole content in its write-ahead log: the database
// replays the log when it is next opened, as after a crash, and the keys
// are then read like any others. So the files are CURRENT, a manifest with
// one version edit (the bytewise comparator, the log's number, no tables),
// and one log of write batches of puts, in the order given. A builder takes
// the batches one at a time and hands over the log's bytes as they are
// made, so a database of any size is written in pieces. The format is in
// leveldb_format.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// Records in the log format: each payload as one record, split over blocks.
class LevelDbLogWriter {
 public:
  void addRecord(std::string_view payload);
  // The bytes made since the last take, which the file gets next.
  std::string takeBytes();

 private:
  uint64_t written_ = 0;  // the log's length so far, taken bytes and pending
  std::string pending_;
};

// A database made a batch at a time.
class LevelDbBuilder {
 public:
  // Adds the puts as one write batch of the log (none for no puts).
  void addBatch(const std::vector<LevelDbPut>& puts);
  // The name of the log file, and the bytes it gets next.
  static std::string logFileName();
  std::string takeLogBytes() { return log_.takeBytes(); }
  // CURRENT and the manifest, for once the log is written.
  static std::vector<LevelDbFile> catalogueFiles();

 private:
  LevelDbLogWriter log_;
  uint64_t nextSequence_ = 1;
};

// The files of a database whose keys are exactly these (no key twice),
// in one batch.
std::vector<LevelDbFile> levelDbFiles(const std::vector<LevelDbPut>& puts);

}  // namespace hostelry
