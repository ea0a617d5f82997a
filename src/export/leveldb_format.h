// The on-disk format of a LevelDB database, as far as the packs use it.
//
// A database directory holds CURRENT (one line naming the manifest), a
// manifest and a write-ahead log. Both of the latter are log files: 32 KB
// blocks of records, each record a 7-byte header (masked CRC-32C of the type
// byte and payload, 2-byte length, type) and its payload; a payload that
// does not fit the block is split into first, middle and last fragments, and
// a block's tail too short for a header is filled with zeros. A manifest
// record is a version edit: tagged fields naming the comparator, the log's
// file number, the next free file number and the last sequence number. A log
// record is a write batch: its first sequence number, its count and the
// puts (tag, key, value; lengths as varints). Integers are little-endian.
//
// The writer and the tests' reader both take the constants from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostelry::leveldb {

// Log files.
inline constexpr size_t kBlockSize = 32768;
inline constexpr size_t kHeaderSize = 7;  // checksum 4, length 2, type 1
enum RecordType : uint8_t { kZeroType = 0, kFullType = 1, kFirstType = 2, kMiddleType = 3, kLastType = 4 };

// A stored checksum is masked, so that the checksum of data that holds
// checksums is not itself easy to mistake for one.
inline constexpr uint32_t kMaskDelta = 0xa282ead8u;
inline uint32_t maskCrc(uint32_t crc) { return ((crc >> 15) | (crc << 17)) + kMaskDelta; }
inline uint32_t unmaskCrc(uint32_t masked) {
  const uint32_t rot = masked - kMaskDelta;
  return (rot >> 17) | (rot << 15);
}

// Version edit field tags.
enum EditTag : uint32_t {
  kComparatorTag = 1,
  kLogNumberTag = 2,
  kNextFileNumberTag = 3,
  kLastSequenceTag = 4,
  kPrevLogNumberTag = 9,
};
inline constexpr std::string_view kBytewiseComparator = "leveldb.BytewiseComparator";

// Write batches: 8-byte sequence number, 4-byte count, then the records.
inline constexpr size_t kBatchHeaderSize = 12;
enum ValueType : uint8_t { kTypeDeletion = 0, kTypeValue = 1 };

// The files of a database this program makes: the manifest is file 2, the
// log file 3, so the next free number is 4.
inline constexpr uint64_t kManifestNumber = 2;
inline constexpr uint64_t kLogFileNumber = 3;
inline constexpr uint64_t kFirstFreeFileNumber = 4;
inline constexpr std::string_view kCurrentFileName = "CURRENT";
inline constexpr std::string_view kLockFileName = "LOCK";

// "MANIFEST-000002", "000003.log".
inline std::string manifestFileName(uint64_t number) {
  std::string digits = std::to_string(number);
  return "MANIFEST-" + std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}
inline std::string logFileName(uint64_t number) {
  std::string digits = std::to_string(number);
  return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits + ".log";
}

inline void putFixed32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putFixed64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}
inline void putLengthPrefixed(std::string& out, std::string_view bytes) {
  putVarint(out, bytes.size());
  out.append(bytes);
}

inline uint32_t getFixed32(std::string_view in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
  return v;
}
inline uint64_t getFixed64(std::string_view in, size_t at) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
  return v;
}
// A varint at the front of in, which it then drops; nothing when it is cut
// short or longer than 64 bits take.
inline std::optional<uint64_t> getVarint(std::string_view& in) {
  uint64_t v = 0;
  for (int shift = 0; shift < 64 && !in.empty(); shift += 7) {
    const uint8_t byte = static_cast<uint8_t>(in.front());
    in.remove_prefix(1);
    v |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return v;
  }
  return std::nullopt;
}

}  // namespace hostelry::leveldb
