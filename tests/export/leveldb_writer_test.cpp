// The LevelDB files of a pack, read back by a reader of the format: the
// checksum against published check values, records split over blocks at
// every kind of block edge, and a database of puts whose keys and values
// come back exactly.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/crc32c.h"
#include "export/leveldb_format.h"
#include "export/leveldb_writer.h"
#include "support/leveldb_reader.h"

namespace hostelry {
namespace {

namespace ldb = leveldb;

TEST(Crc32c, MatchesTheCheckValues) {
  // The check value of the algorithm, and RFC 3720's test patterns.
  EXPECT_EQ(crc32c("123456789"), 0xE3069283u);
  EXPECT_EQ(crc32c(std::string(32, '\0')), 0x8A9136AAu);
  EXPECT_EQ(crc32c(std::string(32, '\xff')), 0x62A8AB43u);
  std::string ascending;
  for (int i = 0; i < 32; ++i) ascending += static_cast<char>(i);
  EXPECT_EQ(crc32c(ascending), 0x46DD794Eu);
  // Continuing over a second text is the checksum of both together.
  EXPECT_EQ(crc32cExtend(crc32c("hello "), "world"), crc32c("hello world"));
}

TEST(Crc32c, TheMaskIsUndoneAndChangesTheValue) {
  for (const uint32_t crc : {0u, 1u, 0xE3069283u, 0xFFFFFFFFu}) {
    EXPECT_NE(ldb::maskCrc(crc), crc);
    EXPECT_EQ(ldb::unmaskCrc(ldb::maskCrc(crc)), crc);
  }
}

TEST(LevelDbLog, RecordsComeBackAcrossEveryKindOfBlockEdge) {
  const size_t block = ldb::kBlockSize, header = ldb::kHeaderSize;
  // Sizes that leave the block's tail 0, 1..6 (zeros) or exactly a header
  // (an empty first fragment), and records longer than several blocks.
  const std::vector<std::vector<size_t>> cases = {
      {0},
      {block - header},
      {block - header - 1, 5},
      {block - header - 6, 10},
      {block - 2 * header, 3},
      {block - 2 * header - 7, 100},
      {3 * block + 17, 2, block},
  };
  for (const std::vector<size_t>& sizes : cases) {
    LevelDbLogWriter writer;
    std::vector<std::string> payloads;
    std::string log;
    for (size_t i = 0; i < sizes.size(); ++i) {
      std::string p(sizes[i], '\0');
      for (size_t j = 0; j < p.size(); ++j) p[j] = static_cast<char>('a' + (i * 7 + j) % 26);
      writer.addRecord(p);
      payloads.push_back(p);
      // Taken after every other record: the blocks do not depend on it.
      if (i % 2 == 0) log += writer.takeBytes();
    }
    log += writer.takeBytes();
    std::string error;
    EXPECT_EQ(testing::levelDbLogRecords(log, error), payloads) << sizes.front();
    EXPECT_EQ(error, "") << sizes.front();
  }
}

TEST(LevelDbLog, AFragmentNeverStartsInABlocksLastSixBytes) {
  LevelDbLogWriter writer;
  writer.addRecord(std::string(ldb::kBlockSize - ldb::kHeaderSize - 3, 'x'));
  const std::string firstRecord = writer.takeBytes();
  writer.addRecord("next");
  const std::string bytes = firstRecord + writer.takeBytes();
  ASSERT_EQ(bytes.size(), ldb::kBlockSize + ldb::kHeaderSize + 4);
  EXPECT_EQ(bytes.substr(ldb::kBlockSize - 3, 3), std::string(3, '\0'));
  EXPECT_EQ(bytes[ldb::kBlockSize + 6], static_cast<char>(ldb::kFullType));
}

TEST(LevelDbLog, ADamagedByteIsCaughtByTheChecksum) {
  LevelDbLogWriter writer;
  writer.addRecord("a record");
  std::string bytes = writer.takeBytes();
  bytes[ldb::kHeaderSize + 2] ^= 1;
  std::string error;
  testing::levelDbLogRecords(bytes, error);
  EXPECT_EQ(error, "a checksum does not match");
}

std::map<std::string, std::string> asDirectory(const std::vector<LevelDbFile>& files) {
  std::map<std::string, std::string> directory;
  for (const LevelDbFile& f : files) directory[f.name] = f.bytes;
  return directory;
}

TEST(LevelDbFiles, HoldEveryPutUnderTheBytewiseComparator) {
  std::vector<LevelDbPut> puts = {
      {"!journal!abcdefghijklmnop", "{\"name\":\"The Rook\\u2019s Nest\"}"},
      {"!journal.pages!abcdefghijklmnop.0123456789abcdef", std::string(100000, 'p')},
      {"!scenes!ABCDEFGHIJKLMNOP", ""},
      {std::string("k\0ey", 4), std::string("\x80\xff", 2)},
  };
  for (int i = 0; i < 300; ++i) puts.push_back({"!scenes.walls!S." + std::to_string(i), std::string(i, 'w')});
  const std::map<std::string, std::string> files = asDirectory(levelDbFiles(puts));
  EXPECT_EQ(files.at("CURRENT"), "MANIFEST-000002\n");
  const testing::LevelDbContent db = testing::readLevelDb(files);
  ASSERT_EQ(db.error, "");
  EXPECT_EQ(db.comparator, "leveldb.BytewiseComparator");
  EXPECT_EQ(db.logNumber, 3u);
  EXPECT_EQ(db.lastSequence, puts.size());
  ASSERT_EQ(db.entries.size(), puts.size());
  for (const LevelDbPut& put : puts) EXPECT_EQ(db.entries.at(put.key), put.value) << put.key;
}

TEST(LevelDbFiles, BatchesAddedOneByOneReadBackInOrder) {
  LevelDbBuilder builder;
  std::string log;
  for (int i = 0; i < 40; ++i) {
    // Each batch puts two keys, one of them again with a new value.
    builder.addBatch({{"!scenes!" + std::to_string(i), std::string(3000, 'a' + i % 26)},
                      {"!journal!last", std::to_string(i)}});
    log += builder.takeLogBytes();
  }
  std::map<std::string, std::string> files = asDirectory(LevelDbBuilder::catalogueFiles());
  files[LevelDbBuilder::logFileName()] = log;
  const testing::LevelDbContent db = testing::readLevelDb(files);
  ASSERT_EQ(db.error, "");
  EXPECT_EQ(db.entries.size(), 41u);
  EXPECT_EQ(db.entries.at("!journal!last"), "39");
  EXPECT_EQ(db.entries.at("!scenes!27"), std::string(3000, 'b'));
  EXPECT_EQ(db.lastSequence, 80u);
}

TEST(LevelDbFiles, AnEmptyDatabaseHasAnEmptyLog) {
  const std::map<std::string, std::string> files = asDirectory(levelDbFiles({}));
  EXPECT_EQ(files.at("000003.log"), "");
  const testing::LevelDbContent db = testing::readLevelDb(files);
  EXPECT_EQ(db.error, "");
  EXPECT_TRUE(db.entries.empty());
}

}  // namespace
}  // namespace hostelry
