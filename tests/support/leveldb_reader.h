// A reader of LevelDB databases that hold their content in the log, as a
// database opened after a crash replays it: CURRENT names the manifest,
// whose version edits give the comparator and the log's number; the log's
// records (checked against their checksums, fragments joined across blocks)
// are write batches, applied in order. Tables (.ldb) are not read: a
// database with any is reported as such. The layout's constants come from
// the same header the writer uses; the rules are LevelDB's own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/crc32c.h"
#include "export/leveldb_format.h"

namespace hostelry::testing {

struct LevelDbContent {
  std::string error;  // empty when the database was read whole
  std::string comparator;
  uint64_t logNumber = 0;
  bool hasNextFile = false, hasLastSequence = false;
  std::map<std::string, std::string> entries;
  uint64_t lastSequence = 0;  // of the last record applied
};

// The records of a log file, or the first fault (in error).
inline std::vector<std::string> levelDbLogRecords(std::string_view log, std::string& error) {
  namespace ldb = hostelry::leveldb;
  std::vector<std::string> records;
  std::string pending;
  bool inFragment = false;
  size_t at = 0;
  while (at < log.size()) {
    const size_t room = ldb::kBlockSize - at % ldb::kBlockSize;
    if (room < ldb::kHeaderSize) {
      for (size_t i = 0; i < room && at + i < log.size(); ++i)
        if (log[at + i] != '\0') error = "a block's tail holds more than zeros";
      at += room;
      continue;
    }
    if (at + ldb::kHeaderSize > log.size()) return error = "a header cut short", records;
    const uint32_t stored = ldb::getFixed32(log, at);
    const size_t length = static_cast<uint8_t>(log[at + 4]) | static_cast<uint8_t>(log[at + 5]) << 8;
    const uint8_t type = static_cast<uint8_t>(log[at + 6]);
    if (length > room - ldb::kHeaderSize) return error = "a record crosses its block", records;
    if (at + ldb::kHeaderSize + length > log.size()) return error = "a record cut short", records;
    const std::string_view payload = log.substr(at + ldb::kHeaderSize, length);
    const std::string_view typeByte = log.substr(at + 6, 1);
    if (ldb::unmaskCrc(stored) != crc32cExtend(crc32c(typeByte), payload))
      return error = "a checksum does not match", records;
    at += ldb::kHeaderSize + length;
    switch (type) {
      case ldb::kFullType:
        if (inFragment) return error = "a full record inside a split one", records;
        records.emplace_back(payload);
        break;
      case ldb::kFirstType:
        if (inFragment) return error = "a first fragment inside a split record", records;
        pending.assign(payload);
        inFragment = true;
        break;
      case ldb::kMiddleType:
      case ldb::kLastType:
        if (!inFragment) return error = "a fragment with no first", records;
        pending.append(payload);
        if (type == ldb::kLastType) {
          records.push_back(pending);
          inFragment = false;
        }
        break;
      default:
        return error = "a record of type " + std::to_string(type), records;
    }
  }
  if (inFragment) error = "a split record without its last fragment";
  return records;
}

// The database of the files (name to bytes) of one directory.
inline LevelDbContent readLevelDb(const std::map<std::string, std::string>& files) {
  namespace ldb = hostelry::leveldb;
  LevelDbContent db;
  auto file = [&files](const std::string& name) -> const std::string* {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
  };
  for (const auto& [name, bytes] : files)
    if (name.size() > 4 && (name.ends_with(".ldb") || name.ends_with(".sst"))) return db.error = "a table " + name, db;
  const std::string* current = file(std::string(ldb::kCurrentFileName));
  if (!current || current->empty() || current->back() != '\n') return db.error = "no CURRENT line", db;
  const std::string* manifest = file(current->substr(0, current->size() - 1));
  if (!manifest) return db.error = "no manifest " + *current, db;
  bool hasLog = false;
  for (const std::string& edit : levelDbLogRecords(*manifest, db.error)) {
    std::string_view in = edit;
    while (!in.empty()) {
      const auto tag = ldb::getVarint(in);
      if (!tag) return db.error = "a version edit cut short", db;
      if (*tag == ldb::kComparatorTag) {
        const auto length = ldb::getVarint(in);
        if (!length || *length > in.size()) return db.error = "a comparator cut short", db;
        db.comparator.assign(in.substr(0, *length));
        in.remove_prefix(*length);
        continue;
      }
      const auto number = ldb::getVarint(in);
      if (!number) return db.error = "a version edit field cut short", db;
      if (*tag == ldb::kLogNumberTag) db.logNumber = *number, hasLog = true;
      else if (*tag == ldb::kNextFileNumberTag) db.hasNextFile = true;
      else if (*tag == ldb::kLastSequenceTag) db.hasLastSequence = true, db.lastSequence = *number;
      else if (*tag != ldb::kPrevLogNumberTag) return db.error = "a version edit tag " + std::to_string(*tag), db;
    }
  }
  if (!db.error.empty()) return db;
  if (!hasLog || !db.hasNextFile || !db.hasLastSequence) return db.error = "a manifest without its numbers", db;
  const std::string* log = file(ldb::logFileName(db.logNumber));
  if (!log) return db.error = "no log " + ldb::logFileName(db.logNumber), db;
  for (const std::string& batch : levelDbLogRecords(*log, db.error)) {
    if (batch.size() < ldb::kBatchHeaderSize) return db.error = "a write batch cut short", db;
    const uint64_t sequence = ldb::getFixed64(batch, 0);
    const uint32_t count = ldb::getFixed32(batch, 8);
    if (sequence <= db.lastSequence) return db.error = "a batch's sequence number is not new", db;
    std::string_view in = std::string_view(batch).substr(ldb::kBatchHeaderSize);
    for (uint32_t i = 0; i < count; ++i) {
      if (in.empty()) return db.error = "a batch with fewer records than its count", db;
      const uint8_t type = static_cast<uint8_t>(in.front());
      in.remove_prefix(1);
      std::string parts[2];
      for (int p = 0; p < (type == ldb::kTypeValue ? 2 : 1); ++p) {
        const auto length = ldb::getVarint(in);
        if (!length || *length > in.size()) return db.error = "a batch record cut short", db;
        parts[p].assign(in.substr(0, *length));
        in.remove_prefix(*length);
      }
      if (type == ldb::kTypeValue) db.entries[parts[0]] = parts[1];
      else if (type == ldb::kTypeDeletion) db.entries.erase(parts[0]);
      else return db.error = "a batch record of type " + std::to_string(type), db;
    }
    if (!in.empty()) return db.error = "a batch with more records than its count", db;
    db.lastSequence = sequence + count - 1;
  }
  return db;
}

}  // namespace hostelry::testing
