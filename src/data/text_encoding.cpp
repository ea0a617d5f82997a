// Deciding a data file's encoding.
#include "data/text_encoding.h"

#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/cp437.h"

namespace hostelry {

namespace {

constexpr unsigned char kCtrlZ = 26;

// The length of the sequence a lead byte opens; 0 for a byte that opens none.
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// How many bytes from p on are plain ASCII other than Ctrl-Z, in whole steps
// of sixteen (every x86-64 has SSE2); the rest goes byte by byte. Most data
// files are mostly ASCII, so most of a file is passed over this way.
size_t plainAsciiRun(const unsigned char* p, size_t size) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i ctrlZ = _mm_set1_epi8(static_cast<char>(kCtrlZ));
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(bytes) != 0 || _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, ctrlZ)) != 0) break;
  }
#else
  (void)p;
  (void)size;
#endif
  return i;
}

}  // namespace

std::string encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "code page 437";
}

bool startsWithByteOrderMark(const unsigned char* bytes, size_t size) {
  return size >= 3 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1] &&
         bytes[2] == kByteOrderMark[2];
}

bool EncodingScan::feed(const unsigned char* bytes, size_t size) {
  if (malformed_ || ended_) return false;
  for (size_t i = 0; i < size; ++i) {
    if (pendingLength_ == 0) i += plainAsciiRun(bytes + i, size - i);
    if (i == size) break;
    const unsigned char b = bytes[i];
    if (pendingLength_ == 0) {
      if (b < 0x80) {
        if (b == kCtrlZ) {
          ended_ = true;
          return false;
        }
        continue;
      }
      sequenceLength_ = sequenceLength(b);
      if (sequenceLength_ == 0) {
        malformed_ = true;
        return false;
      }
      pending_[pendingLength_++] = b;
      continue;
    }
    if ((b & 0xC0) != 0x80) {
      malformed_ = true;
      return false;
    }
    pending_[pendingLength_++] = b;
    if (pendingLength_ == sequenceLength_) {
      // The lead and continuation bytes are in place; overlong forms,
      // surrogates and values past U+10FFFF are malformed all the same.
      const std::string_view sequence(reinterpret_cast<const char*>(pending_), pendingLength_);
      if (decodeUtf8(sequence).length == 0) {
        malformed_ = true;
        return false;
      }
      multiByte_ = true;
      pendingLength_ = 0;
    }
  }
  return true;
}

TextEncoding EncodingScan::result() const {
  return multiByte_ && !malformed_ && pendingLength_ == 0 ? TextEncoding::Utf8 : TextEncoding::CodePage437;
}

}  // namespace hostelry
