// The manifest, the log and CURRENT of a database of puts.
#include "export/leveldb_writer.h"

#include <algorithm>

#include "base/crc32c.h"
#include "export/leveldb_format.h"

namespace hostelry {

namespace ldb = leveldb;

void LevelDbLogWriter::addRecord(const std::string& payload) {
  std::string_view left = payload;
  bool first = true;
  do {
    size_t room = ldb::kBlockSize - bytes_.size() % ldb::kBlockSize;
    if (room < ldb::kHeaderSize) {
      // Too short for a header: the block ends in zeros.
      bytes_.append(room, '\0');
      room = ldb::kBlockSize;
    }
    const size_t take = std::min(left.size(), room - ldb::kHeaderSize);
    const bool last = take == left.size();
    const uint8_t type = first && last ? ldb::kFullType
                         : first       ? ldb::kFirstType
                         : last        ? ldb::kLastType
                                       : ldb::kMiddleType;
    const std::string_view fragment = left.substr(0, take);
    const char typeByte = static_cast<char>(type);
    ldb::putFixed32(bytes_, ldb::maskCrc(crc32cExtend(crc32c(std::string_view(&typeByte, 1)), fragment)));
    bytes_ += static_cast<char>(take & 0xFF);
    bytes_ += static_cast<char>(take >> 8);
    bytes_ += typeByte;
    bytes_.append(fragment);
    left.remove_prefix(take);
    first = false;
  } while (!left.empty());
}

std::vector<LevelDbFile> levelDbFiles(const std::vector<LevelDbPut>& puts) {
  // The version edit of a database with no tables yet: everything is in
  // the log, whose sequence numbers start after 0.
  std::string edit;
  ldb::putVarint(edit, ldb::kComparatorTag);
  ldb::putLengthPrefixed(edit, ldb::kBytewiseComparator);
  ldb::putVarint(edit, ldb::kLogNumberTag);
  ldb::putVarint(edit, ldb::kLogFileNumber);
  ldb::putVarint(edit, ldb::kPrevLogNumberTag);
  ldb::putVarint(edit, 0);
  ldb::putVarint(edit, ldb::kNextFileNumberTag);
  ldb::putVarint(edit, ldb::kFirstFreeFileNumber);
  ldb::putVarint(edit, ldb::kLastSequenceTag);
  ldb::putVarint(edit, 0);
  LevelDbLogWriter manifest;
  manifest.addRecord(edit);

  LevelDbLogWriter log;
  if (!puts.empty()) {
    std::string batch;
    ldb::putFixed64(batch, 1);
    ldb::putFixed32(batch, static_cast<uint32_t>(puts.size()));
    for (const LevelDbPut& put : puts) {
      batch += static_cast<char>(ldb::kTypeValue);
      ldb::putLengthPrefixed(batch, put.key);
      ldb::putLengthPrefixed(batch, put.value);
    }
    log.addRecord(batch);
  }

  const std::string manifestName = ldb::manifestFileName(ldb::kManifestNumber);
  return {
      {std::string(ldb::kCurrentFileName), manifestName + "\n"},
      {manifestName, manifest.bytes()},
      {ldb::logFileName(ldb::kLogFileNumber), log.bytes()},
  };
}

}  // namespace hostelry
