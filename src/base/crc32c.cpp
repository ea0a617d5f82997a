// CRC-32C by a table of 256 remainders, one byte at a time.
#include "base/crc32c.h"

#include <array>

namespace hostelry {

namespace {

constexpr uint32_t kReflectedPolynomial = 0x82F63B78;

constexpr std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i;
    for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? (r >> 1) ^ kReflectedPolynomial : r >> 1;
    table[i] = r;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

uint32_t crc32cExtend(uint32_t crc, std::string_view bytes) {
  uint32_t r = ~crc;
  for (const char c : bytes) r = kTable[(r ^ static_cast<uint8_t>(c)) & 0xFF] ^ (r >> 8);
  return ~r;
}

}  // namespace hostelry
