// SHA-256, the hash of FIPS 180-4, for the digests of the data files.
//
// A recipe names the tables it was rolled on by their digests; the program
// and the web page compute them with this one implementation, so a digest
// printed in one place matches the other. Feed bytes with update, as many
// times as needed, then take the digest once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hostelry {

class Sha256 {
 public:
  Sha256();
  void update(std::string_view bytes);
  // The 32 bytes of the digest; the hash is spent after it.
  std::array<uint8_t, 32> digest();
  // The digest as 64 lower-case hex digits.
  std::string hexDigest();

 private:
  void compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> block_{};
  size_t blockFill_ = 0;
  uint64_t length_ = 0;  // bytes fed so far
};

// The hex digest of one text.
std::string sha256Hex(std::string_view bytes);

}  // namespace hostelry
