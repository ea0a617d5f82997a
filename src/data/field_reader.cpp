// Reading a data file's fields and counts from a cursor.
#include "data/field_reader.h"

#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cerrno>
#include <new>

#include "base/cp437.h"
#include "data/data_format.h"
#include "data/regular_file.h"

namespace hostelry {

namespace {

bool hasHighByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The bytes that end a run of a field's text: the line-end bytes, NUL
// (which also stands after the text's last byte) and, outside quotes, the
// comma or, inside them, the quote.
struct RunEnds {
  bool table[256] = {};
  char stop;
  constexpr explicit RunEnds(char stopByte) : stop(stopByte) {
    for (unsigned char b : {'\r', '\n', '\0'}) table[b] = true;
    table[static_cast<unsigned char>(stopByte)] = true;
  }
};
constexpr RunEnds kPlainRunEnds(','), kQuotedRunEnds('"');

// The length of the run from p up to its first end byte; limit is one past
// the sentinel NUL, so the run always ends before it. Where SSE2 is there,
// sixteen bytes a step while a whole step lies before limit; then (or
// without it) a byte a step through the table.
[[gnu::always_inline]] inline size_t runLength(const char* p, const char* limit, const RunEnds& ends) {
  const char* q = p;
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
  const __m128i stop = _mm_set1_epi8(ends.stop);
  while (limit - q >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)),
                                      _mm_or_si128(_mm_cmpeq_epi8(block, nul), _mm_cmpeq_epi8(block, stop)));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return static_cast<size_t>(q - p) + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    q += 16;
  }
#else
  (void)limit;
#endif
  while (!ends.table[static_cast<unsigned char>(*q)]) ++q;
  return static_cast<size_t>(q - p);
}

const char* lineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::Lf: return "\n";
    case LineEnd::None: break;
  }
  return "";
}

}  // namespace

FieldReader::FieldReader(std::string bytes) : bytes_(std::move(bytes)) {
  const size_t ctrlZ = bytes_.find(kCtrlZ);
  end_ = ctrlZ == std::string::npos ? bytes_.size() : ctrlZ;
  // The text ends in a NUL (the string's own after its last byte, or one
  // over the Ctrl-Z), so that every search for the end of a run stops there.
  if (ctrlZ != std::string::npos) bytes_[ctrlZ] = '\0';
  const std::string_view text(bytes_.data(), end_);
  byteOrderMark_ = startsWithByteOrderMark(text);
  encoding_ = byteOrderMark_ ? TextEncoding::Utf8 : detectEncoding(text);
}

Result<FieldReader> FieldReader::load(const std::string& path, size_t largestSize) {
  const Result<RegularFile> opened = openRegularFile(path);
  if (!opened.ok()) return opened.status();
  const RegularFile& file = *opened;
  const long long size = file.size;
  if (static_cast<unsigned long long>(size) > largestSize) {
    ::close(file.fd);
    return Status::invalidArgument("is larger than " + std::to_string(largestSize >> 20) +
                                   " MB, the most the check reads into memory");
  }
  std::string bytes;
  try {
    // One read of the size the file had when it was opened (a file shorter
    // by then ends where it ends).
    bytes.resize(static_cast<size_t>(size));
    size_t have = 0;
    while (have < bytes.size()) {
      const ssize_t got = ::read(file.fd, bytes.data() + have, bytes.size() - have);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        const int code = errno;
        ::close(file.fd);
        return Status::ioError(code == EISDIR ? "is not a regular file" : "cannot be read");
      }
      if (got == 0) break;
      have += static_cast<size_t>(got);
    }
    bytes.resize(have);
  } catch (const std::bad_alloc&) {
    ::close(file.fd);
    return Status::invalidArgument("is too large to read into memory");
  }
  ::close(file.fd);
  return FieldReader(std::move(bytes));
}

FieldCursor FieldReader::start() const {
  FieldCursor c;
  c.pos = byteOrderMark_ ? sizeof kByteOrderMark : 0;
  return c;
}

inline size_t FieldReader::skipBlanks(size_t p) const {
  while (p < end_ && (bytes_[p] == ' ' || bytes_[p] == '\0')) ++p;
  return p;
}

inline LineEnd FieldReader::passLineEnd(FieldCursor& c) const {
  if (c.pos >= end_) return LineEnd::None;
  if (bytes_[c.pos] == '\n') {
    ++c.pos;
    ++c.line;
    return LineEnd::Lf;
  }
  if (bytes_[c.pos] == '\r') {
    ++c.line;
    if (c.pos + 1 < end_ && bytes_[c.pos + 1] == '\n') {
      c.pos += 2;
      return LineEnd::CrLf;
    }
    ++c.pos;
    return LineEnd::Cr;
  }
  return LineEnd::None;
}

bool FieldReader::atEnd(const FieldCursor& c) const { return skipBlanks(c.pos) >= end_; }

bool FieldReader::readField(FieldCursor& c, Text& scratch, std::string_view& text, FieldInfo* info,
                            std::vector<std::string>* replaced) const {
  const char* data = bytes_.data();
  const char* const limit = data + bytes_.size() + 1;  // past the string's own NUL
  size_t p = skipBlanks(c.pos);
  if (p >= end_) {
    c.pos = end_;
    return false;
  }
  FieldInfo found;
  found.line = c.line;
  found.ledByQuote = data[p] == '"';
  found.ledByTab = data[p] == '\t';

  if (found.ledByQuote) {
    // Up to the closing quote, line ends kept as they stand and NULs left
    // out; a file that ends first ends the field.
    scratch.clear();
    c.pos = p + 1;
    found.begin = c.pos;
    for (;;) {
      const size_t run = runLength(data + c.pos, limit, kQuotedRunEnds);
      scratch.append(data + c.pos, run);
      c.pos += run;
      found.end = c.pos;
      if (c.pos >= end_) break;
      const char b = data[c.pos];
      if (b == '"') {
        ++c.pos;
        break;
      }
      if (b == '\0') {
        ++c.pos;
        continue;
      }
      scratch += lineEndBytes(passLineEnd(c));
    }
    // After the closing quote, blanks and then a comma or line end go with
    // the field; anything else starts the next one.
    if (c.pos < end_) {
      const size_t after = skipBlanks(c.pos);
      if (after < end_ && data[after] == ',') {
        c.pos = after + 1;
      } else if (after < end_ && (data[after] == '\r' || data[after] == '\n')) {
        c.pos = after;
        found.lineEnd = passLineEnd(c);
      } else {
        c.pos = after;
      }
    }
    text = scratch;
  } else {
    // Up to the comma or line end; the run stops early at a NUL, which is
    // left out.
    size_t q = p + runLength(data + p, limit, kPlainRunEnds);
    bool copied = false;
    if (q < end_ && data[q] == '\0') {
      scratch.assign(data + p, q - p);
      while (q < end_ && data[q] == '\0') {
        ++q;
        const size_t run = runLength(data + q, limit, kPlainRunEnds);
        scratch.append(data + q, run);
        q += run;
      }
      copied = true;
    }
    found.begin = p;
    found.end = q;
    std::string_view field = copied ? std::string_view(scratch) : std::string_view(data + p, q - p);
    size_t first = 0;
    while (first < field.size() && (field[first] == ' ' || field[first] == '\t')) ++first;
    size_t last = field.size();
    while (last > first && field[last - 1] == ' ') --last;
    text = field.substr(first, last - first);
    c.pos = q;
    if (q < end_ && data[q] == ',')
      ++c.pos;
    else
      found.lineEnd = passLineEnd(c);
  }

  if (encoding_ == TextEncoding::Utf8 && hasHighByte(text)) {
    // The rules work on the bytes; the text is then shown in code page 437.
    Text converted = utf8ToCp437WithFolds(text, replaced);
    scratch = std::move(converted);
    text = scratch;
  }
  if (info != nullptr) *info = found;
  return true;
}

CountField FieldReader::readCount(FieldCursor& c) const {
  const char* data = bytes_.data();
  CountField count;
  size_t p = skipBlanks(c.pos);
  if (p >= end_) {
    c.pos = end_;
    return count;
  }
  // The characters of the count, NULs left out, up to a blank, comma or
  // line end.
  Text token;
  for (; p < end_; ++p) {
    const char b = data[p];
    if (b == ' ' || b == ',' || b == '\r' || b == '\n') break;
    if (b != '\0') token += b;
  }
  c.pos = skipBlanks(p);
  if (c.pos < end_ && data[c.pos] == ',')
    ++c.pos;
  else
    passLineEnd(c);
  return countFromText(token);
}

CountField countFromText(std::string_view text) {
  // Digits only, "-" allowed before a 0; nothing beyond the largest count.
  CountField count;
  count.result = CountRead::NotCount;
  const size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
  if (from == text.size()) return count;
  long value = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return count;
    if (value <= kLargestListCount) value = value * 10 + (text[i] - '0');
  }
  if ((from == 1 && value != 0) || value > kLargestListCount) return count;
  count.result = CountRead::Ok;
  count.value = static_cast<int>(value);
  return count;
}

}  // namespace hostelry
