// The manifest, the log and CURRENT of a database of puts.
#include "export/leveldb_writer.h"

#include <algorithm>

#include "base/crc32c.h"
#include "export/leveldb_format.h"

namespace hostelry {

namespace ldb = leveldb;

// Splits the payload over as many blocks as it needs. The loop tests at its end, so an empty
// payload still gets one full record with a bare header.
void LevelDbLogWriter::addRecord(std::string_view left) {
  bool first = true;
  do {
    // Counts from the log's whole length, not from pending_: at 32762 written, 6 bytes are left
    // and become padding; at 32760, 8 are left, enough for a header and one byte.
    size_t room = ldb::kBlockSize - written_ % ldb::kBlockSize;
    if (room < ldb::kHeaderSize) {
      // Too short for a header: the block ends in zeros.
      pending_.append(room, '\0');
      written_ += room;
      room = ldb::kBlockSize;
    }
    // With exactly 7 bytes of room, take is 0 and a non-empty payload starts with an empty first
    // fragment, its data following in the next block.
    const size_t take = std::min(left.size(), room - ldb::kHeaderSize);
    const bool last = take == left.size();
    const uint8_t type = first && last ? ldb::kFullType
                         : first       ? ldb::kFirstType
                         : last        ? ldb::kLastType
                                       : ldb::kMiddleType;
    const std::string_view fragment = left.substr(0, take);
    const char typeByte = static_cast<char>(type);
    ldb::putFixed32(pending_, ldb::maskCrc(crc32cExtend(crc32c(std::string_view(&typeByte, 1)), fragment)));
    pending_ += static_cast<char>(take & 0xFF);
    // Two bytes suffice, as take is at most 32768 - 7 = 32761.
    pending_ += static_cast<char>(take >> 8);
    pending_ += typeByte;
    pending_.append(fragment);
    written_ += ldb::kHeaderSize + take;
    left.remove_prefix(take);
    first = false;
  } while (!left.empty());
}

// Empties pending_ but leaves written_ alone, so that later records still find the block
// boundaries of the whole log.
std::string LevelDbLogWriter::takeBytes() {
  std::string bytes;
  bytes.swap(pending_);
  return bytes;
}

void LevelDbBuilder::addBatch(const std::vector<LevelDbPut>& puts) {
  if (puts.empty()) return;
  std::string batch;
  ldb::putFixed64(batch, nextSequence_);
  ldb::putFixed32(batch, static_cast<uint32_t>(puts.size()));
  for (const LevelDbPut& put : puts) {
    batch += static_cast<char>(ldb::kTypeValue);
    ldb::putLengthPrefixed(batch, put.key);
    ldb::putLengthPrefixed(batch, put.value);
  }
  log_.addRecord(batch);
  // Each put uses up one sequence number, the batch storing only its first: three puts from 1 make
  // the next batch start at 4.
  nextSequence_ += puts.size();
}

std::string LevelDbBuilder::logFileName() { return ldb::logFileName(ldb::kLogFileNumber); }

std::vector<LevelDbFile> LevelDbBuilder::catalogueFiles() {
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
  // A writer of its own, because the manifest is a separate file whose blocks count from its own
  // start.
  LevelDbLogWriter manifest;
  manifest.addRecord(edit);
  const std::string manifestName = ldb::manifestFileName(ldb::kManifestNumber);
  return {{std::string(ldb::kCurrentFileName), manifestName + "\n"}, {manifestName, manifest.takeBytes()}};
}

std::vector<LevelDbFile> levelDbFiles(const std::vector<LevelDbPut>& puts) {
  LevelDbBuilder builder;
  builder.addBatch(puts);
  std::vector<LevelDbFile> files = LevelDbBuilder::catalogueFiles();
  // Taken after addBatch, which is what fills the log.
  files.push_back({LevelDbBuilder::logFileName(), builder.takeLogBytes()});
  return files;
}

}  // namespace hostelry
