// CRC-32C, the Castagnoli checksum (polynomial 0x1EDC6F41, reflected).
//
// The compendium packs are LevelDB databases, whose log records carry this
// checksum of their type byte and payload. crc32c(data) is the checksum of a
// whole text; crc32cExtend continues one over more bytes, as if the two texts
// were one.
#pragma once

#include <cstdint>
#include <string_view>

namespace hostelry {

uint32_t crc32cExtend(uint32_t crc, std::string_view bytes);
inline uint32_t crc32c(std::string_view bytes) { return crc32cExtend(0, bytes); }

}  // namespace hostelry
