// The data-file reader: fields, counts, sections and counted lists.
#include "data/data_file.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/cp437.h"
#include "base/failure.h"
#include "data/regular_file.h"

namespace hostelry {

DataFile::~DataFile() { close(); }

void DataFile::open(const std::string& path) {
  close();
  path_ = path;
  // The reader keeps its own buffer, so the file is read with plain system
  // calls: a stdio stream would only add a second buffer and its allocation.
  const RegularFile file = openRegularFile(path);
  if (file.fd < 0) throw ProgramFailure(FailureKind::FileNotFound, path);
  fd_ = file.fd;
  hasPushedBack_ = false;
  line_ = 1;
  replaced_.clear();
  // The first read is made here, so that a file that opens but cannot be
  // read at all is reported as missing rather than as an empty file.
  if (!fill()) {
    close();
    throw ProgramFailure(FailureKind::FileNotFound, path);
  }
  detectFileEncoding();
}

void DataFile::detectFileEncoding() {
  encoding_ = TextEncoding::CodePage437;
  if (startsWithByteOrderMark(buffer_, bufferFill_)) {
    encoding_ = TextEncoding::Utf8;
    bufferPos_ = sizeof kByteOrderMark;
    return;
  }
  EncodingScan scan;
  bool undecided = scan.feed(buffer_, bufferFill_);
  if (bufferFill_ < kBufferSize) {
    encoding_ = scan.result();
    return;
  }
  // A file longer than the buffer: the rest decides too. The scan stops at
  // the first malformed sequence, and the file is then read again from its
  // start.
  while (undecided && fill() && bufferFill_ > 0) undecided = scan.feed(buffer_, bufferFill_);
  encoding_ = scan.result();
  if (::lseek(fd_, 0, SEEK_SET) != 0 || !fill()) {
    bufferFill_ = 0;
    atEnd_ = true;
  }
}

namespace {

bool hasHighByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

void DataFile::convertField(Text& field) {
  if (encoding_ != TextEncoding::Utf8 || !hasHighByte(field)) return;
  field = utf8ToCp437WithFolds(field, &replaced_);
}

void DataFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DataFile::fill() {
  ssize_t got;
  do {
    got = ::read(fd_, buffer_, kBufferSize);
  } while (got < 0 && errno == EINTR);
  // A read error ends the file as its physical end does: the next read of a
  // field reports "Input past end of file".
  bufferFill_ = got > 0 ? static_cast<size_t>(got) : 0;
  bufferPos_ = 0;
  // The sentinel that ends every plain run, as wide as the step of the search
  // for a field's end.
  std::memset(buffer_ + bufferFill_, 0, kSentinelSize);
  atEnd_ = bufferFill_ == 0;
  return got >= 0;
}

int DataFile::peekRaw() {
  if (atEnd_ || fd_ < 0) return kEnd;
  if (bufferPos_ == bufferFill_) {
    fill();
    if (atEnd_) return kEnd;
  }
  int b = buffer_[bufferPos_];
  if (b == 26) {  // Ctrl-Z ends the file for good
    atEnd_ = true;
    return kEnd;
  }
  return b;
}

int DataFile::rawByte() {
  int b = peekRaw();
  if (b != kEnd) ++bufferPos_;
  return b;
}

int DataFile::nextChar() {
  if (hasPushedBack_) {
    hasPushedBack_ = false;
    return pushedBack_;
  }
  for (;;) {
    int b = rawByte();
    if (b == kEnd) return kEnd;
    if (b == 0) continue;
    if (b == '\n') {
      lineEnd_ = "\n";
      ++line_;
      return kLineEnd;
    }
    if (b == '\r') {
      if (peekRaw() == '\n') {
        rawByte();
        lineEnd_ = "\r\n";
      } else {
        lineEnd_ = "\r";
      }
      ++line_;
      return kLineEnd;
    }
    return b;
  }
}

void DataFile::unreadChar(int c) {
  pushedBack_ = c;
  hasPushedBack_ = true;
}

void DataFile::appendPlainRun(Text& field, unsigned char stop) {
  if (hasPushedBack_ || atEnd_ || fd_ < 0) return;
  // The buffer ends with a NUL sentinel, and NUL is a byte the rules must
  // see anyway, so one strcspn finds the end of the run.
  const char* begin = reinterpret_cast<const char*>(buffer_ + bufferPos_);
  const size_t length = std::strcspn(begin, stop == '"' ? "\r\n\"\x1a" : "\r\n,\x1a");
  field.append(begin, length);
  bufferPos_ += length;
}

Text DataFile::readLine() {
  Text field;
  readField(field);
  convertField(field);
  return field;
}

namespace {

// The first stop byte at or after p: the bytes that end a plain run of a
// field, a comma, the line-end bytes, NUL (which is also the sentinel after
// the buffer's last byte) and Ctrl-Z. With SSE2 (every x86-64) sixteen bytes
// are looked at in one step, so a field of a data file is passed over in one
// or two steps; the buffer ends in a sentinel of sixteen NULs, so a step never
// reads past it. Elsewhere, one byte a step through a table.
const char* findStop(const char* p) {
#if defined(__SSE2__)
  const __m128i nul = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                comma = _mm_set1_epi8(','), ctrlZ = _mm_set1_epi8('\x1a');
  for (;; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, comma)),
                                  _mm_cmpeq_epi8(bytes, ctrlZ)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return p + std::countr_zero(mask);
  }
#else
  static constexpr auto isStop = [] {
    std::array<bool, 256> table{};
    for (unsigned char b : {'\0', '\r', '\n', ',', '\x1a'}) table[b] = true;
    return table;
  }();
  while (!isStop[static_cast<unsigned char>(*p)]) ++p;
  return p;
#endif
}

}  // namespace

// The common field, a plain line or the text before a comma that lies whole
// in the buffer, is found straight in the buffer; anything else (a quote, a
// NUL, Ctrl-Z, or a line end at the buffer's edge) goes the
// character-by-character way, from where the fast way found it.
bool DataFile::nextPlainField(std::string_view& field) {
  if (hasPushedBack_ || atEnd_ || fd_ < 0 || bufferPos_ == bufferFill_) return false;
  const char* start = reinterpret_cast<const char*>(buffer_ + bufferPos_);
  const char* bufferEnd = reinterpret_cast<const char*>(buffer_ + bufferFill_);
  while (*start == ' ') ++start;
  if (*start == '"') return false;
  const char* stop = findStop(start);
  const char* next;
  if (*stop == ',') {
    next = stop + 1;
  } else if (*stop == '\n' && stop < bufferEnd) {
    next = stop + 1;
    ++line_;
  } else if (*stop == '\r' && stop + 1 < bufferEnd) {
    next = stop[1] == '\n' ? stop + 2 : stop + 1;
    ++line_;
  } else {
    return false;
  }
  while (start < stop && (*start == ' ' || *start == '\t')) ++start;
  const char* end = stop;
  while (end > start && end[-1] == ' ') --end;
  field = std::string_view(start, static_cast<size_t>(end - start));
  bufferPos_ = static_cast<size_t>(reinterpret_cast<const unsigned char*>(next) - buffer_);
  return true;
}

void DataFile::readField(Text& field) {
  std::string_view plain;
  if (nextPlainField(plain)) {
    field.assign(plain);
    return;
  }
  field.clear();
  int c = nextChar();
  while (c == ' ') c = nextChar();
  if (c == kEnd) throw ProgramFailure(FailureKind::InputPastEndOfFile, path_);

  if (c == '"') {
    for (;;) {
      appendPlainRun(field, '"');
      c = nextChar();
      if (c == '"' || c == kEnd) break;
      if (c == kLineEnd)
        field += lineEnd_;
      else
        field += static_cast<char>(c);
    }
    if (c == kEnd) return;
    c = nextChar();
    while (c == ' ') c = nextChar();
    if (c != ',' && c != kLineEnd && c != kEnd) unreadChar(c);
    return;
  }

  while (c != ',' && c != kLineEnd && c != kEnd) {
    field += static_cast<char>(c);
    appendPlainRun(field, ',');
    c = nextChar();
  }
  // Leading blanks and tabs and trailing blanks go, in place; most fields
  // have none.
  size_t first = 0;
  while (first < field.size() && (field[first] == ' ' || field[first] == '\t')) ++first;
  if (first == field.size()) {
    field.clear();
    return;
  }
  size_t last = field.size();
  while (field[last - 1] == ' ') --last;
  if (last < field.size()) field.resize(last);
  if (first > 0) field.erase(0, first);
}

int DataFile::readInteger() {
  int c = nextChar();
  while (c == ' ') c = nextChar();
  if (c == kEnd) throw ProgramFailure(FailureKind::InputPastEndOfFile, path_);

  Text number;
  for (; c != ' ' && c != ',' && c != kLineEnd && c != kEnd; c = nextChar())
    number += static_cast<char>(c);
  while (c == ' ') c = nextChar();
  if (c != ',' && c != kLineEnd && c != kEnd) unreadChar(c);

  // A count is digits only, optionally led by "-"; a negative count, or one
  // beyond 32767, would give no sensible draw.
  size_t digitsFrom = (!number.empty() && number[0] == '-') ? 1 : 0;
  if (digitsFrom == number.size()) throw ProgramFailure(FailureKind::DataFileError, path_);
  long value = 0;
  for (size_t i = digitsFrom; i < number.size(); ++i) {
    if (number[i] < '0' || number[i] > '9') throw ProgramFailure(FailureKind::DataFileError, path_);
    if (value <= 32767) value = value * 10 + (number[i] - '0');
  }
  if (digitsFrom == 1 && value != 0) throw ProgramFailure(FailureKind::DataFileError, path_);
  if (value > 32767) throw ProgramFailure(FailureKind::DataFileError, path_);
  return static_cast<int>(value);
}

void DataFile::seekSection(const Text& key) {
  // Most fields passed over are plain, and are compared where they lie in
  // the buffer; only the others are copied out.
  Text copied;
  for (;;) {
    std::string_view field;
    if (!nextPlainField(field)) {
      readField(copied);
      field = copied;
    }
    if (encoding_ == TextEncoding::Utf8 && hasHighByte(field)) {
      // A field of a UTF-8 file is compared as its converted text.
      if (field.data() != copied.data()) copied.assign(field);
      convertField(copied);
      field = copied;
    }
    if (field == key) return;
    if (field == "END!") throw ProgramFailure(FailureKind::DataFileError, path_);
  }
}

void DataFile::skipField(Text& scratch) {
  std::string_view plain;
  if (!nextPlainField(plain)) readField(scratch);
}

Text DataFile::pickListItem(RandomSource& random) {
  int n = readInteger();
  int k = random.randomInt(n);
  Text item;
  for (int i = 1; i < k; ++i) skipField(item);
  if (k >= 1) readField(item);
  convertField(item);
  return item;
}

}  // namespace hostelry
