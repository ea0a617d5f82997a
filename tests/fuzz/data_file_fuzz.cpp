// Fuzz target: the data-file reader over arbitrary bytes, against a
// reference reader.
//
// The input's first byte plans the operations (readLine, readInteger,
// seekSection for one of a few keys, pickListItem), the next four seed the
// random source, the sixth may ask for filler lines that put the rest past
// the first 64 KB of a large file, and the rest is the data file. It is
// written to a temporary file and read with DataFile, and the same bytes are
// read from memory by ReferenceReader: a plain character-by-character reader
// of the same field rules, with no buffer and no fast path. Every operation
// must give the same field, count or failure on both, and leave both on the
// same line. A ProgramFailure "Input past end of file" or "ERROR IN DATA
// FILE" is a reported end; any other exception, a crash, a sanitizer report,
// a difference from the reference, a field holding NUL, or a field of a code
// page 437 file holding Ctrl-Z is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/failure.h"
#include "base/random_source.h"
#include "data/data_file.h"

using namespace hostelry;

namespace {

const char* const kKeys[] = {
    "No Locale", "Volokon", "Kaledia", "Greycloak", "Allacia", "Vallachai", "Tarkhe", "Farhaven",
    "Drekmir", "SPIRITS", "high class", "middle class", "low class", "3", "", "END!",
};

constexpr size_t kReaderBuffer = 65536;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

// The field rules one character at a time: CR LF, CR alone and LF alone each
// end a line; NUL is dropped; Ctrl-Z or the end of the bytes ends the file.
// The file is UTF-8 when it starts with the byte-order mark (only when
// atFileStart: after filler lines the bytes do not start the file), or when
// the bytes before any Ctrl-Z decode as UTF-8 with a multi-byte character;
// its fields are then converted to code page 437.
class ReferenceReader {
 public:
  ReferenceReader(std::string bytes, bool atFileStart) : bytes_(std::move(bytes)) {
    if (atFileStart && bytes_.rfind("\xef\xbb\xbf", 0) == 0) {
      utf8_ = true;
      pos_ = 3;
      return;
    }
    const std::string_view text = std::string_view(bytes_).substr(0, bytes_.find('\x1a'));
    bool multiByte = false;
    for (size_t i = 0; i < text.size();) {
      const Utf8Char c = decodeUtf8(text.substr(i));
      if (c.length == 0) return;
      multiByte = multiByte || c.length > 1;
      i += c.length;
    }
    utf8_ = multiByte;
  }

  bool isUtf8() const { return utf8_; }

  Text readLine() {
    Text field = readRawField();
    return utf8_ ? utf8ToCp437WithFolds(field) : field;
  }

  Text readRawField() {
    int c = nextChar();
    while (c == ' ') c = nextChar();
    if (c == kEnd) throw ProgramFailure(FailureKind::InputPastEndOfFile);
    Text field;
    if (c == '"') {
      for (c = nextChar(); c != '"' && c != kEnd; c = nextChar())
        if (c == kLineEnd)
          field += lineEnd_;
        else
          field += static_cast<char>(c);
      if (c == kEnd) return field;
      c = nextChar();
      while (c == ' ') c = nextChar();
      if (c != ',' && c != kLineEnd && c != kEnd) unread(c);
      return field;
    }
    for (; c != ',' && c != kLineEnd && c != kEnd; c = nextChar()) field += static_cast<char>(c);
    size_t first = field.find_first_not_of(" \t");
    if (first == Text::npos) return "";
    size_t last = field.find_last_not_of(' ');
    return field.substr(first, last - first + 1);
  }

  int readInteger() {
    int c = nextChar();
    while (c == ' ') c = nextChar();
    if (c == kEnd) throw ProgramFailure(FailureKind::InputPastEndOfFile);
    Text number;
    for (; c != ' ' && c != ',' && c != kLineEnd && c != kEnd; c = nextChar()) number += static_cast<char>(c);
    while (c == ' ') c = nextChar();
    if (c != ',' && c != kLineEnd && c != kEnd) unread(c);
    const size_t from = !number.empty() && number[0] == '-' ? 1 : 0;
    if (from == number.size()) throw ProgramFailure(FailureKind::DataFileError);
    long value = 0;
    for (size_t i = from; i < number.size(); ++i) {
      if (number[i] < '0' || number[i] > '9') throw ProgramFailure(FailureKind::DataFileError);
      if (value <= 32767) value = value * 10 + (number[i] - '0');
    }
    if ((from == 1 && value != 0) || value > 32767) throw ProgramFailure(FailureKind::DataFileError);
    return static_cast<int>(value);
  }

  void seekSection(const Text& key) {
    for (;;) {
      const Text field = readLine();
      if (field == key) return;
      if (field == "END!") throw ProgramFailure(FailureKind::DataFileError);
    }
  }

  Text pickListItem(RandomSource& random) {
    const int k = random.randomInt(readInteger());
    Text item;
    for (int i = 0; i < k; ++i) item = readLine();
    return item;
  }

  long lineNumber() const { return line_; }

 private:
  static constexpr int kEnd = -1;
  static constexpr int kLineEnd = -2;

  int raw() { return pos_ < bytes_.size() && bytes_[pos_] != '\x1a' ? static_cast<unsigned char>(bytes_[pos_]) : kEnd; }

  int nextChar() {
    if (pushed_) {
      const int c = *pushed_;
      pushed_.reset();
      return c;
    }
    for (;;) {
      const int b = raw();
      if (b == kEnd) return kEnd;
      ++pos_;
      if (b == 0) continue;
      if (b == '\n' || b == '\r') {
        lineEnd_ = b == '\n' ? "\n" : "\r";
        if (b == '\r' && raw() == '\n') {
          ++pos_;
          lineEnd_ = "\r\n";
        }
        ++line_;
        return kLineEnd;
      }
      return b;
    }
  }
  void unread(int c) { pushed_ = c; }

  std::string bytes_;
  size_t pos_ = 0;
  std::optional<int> pushed_;
  long line_ = 1;
  const char* lineEnd_ = "";
  bool utf8_ = false;
};

void checkField(const Text& field, bool utf8) {
  for (char c : field) {
    if (c == '\0') finding("NUL in a field");
    // In a UTF-8 file "→" is the byte 26 inside a field, as its glyph says.
    if (c == '\x1a' && !utf8) finding("Ctrl-Z in a field");
  }
}

const std::string& scratchPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (dir ? dir : "/tmp");
    return base + "/hostelry-fuzz-" + std::to_string(getpid()) + ".txt";
  }();
  return path;
}

// One operation's outcome: the text read (a count as its digits), or the
// failure it ended in.
struct Outcome {
  Text value;
  std::optional<FailureKind> failure;
  bool operator==(const Outcome&) const = default;
};

template <typename Operation>
Outcome outcomeOf(Operation operation) {
  Outcome outcome;
  try {
    outcome.value = operation();
  } catch (const ProgramFailure& failure) {
    if (failure.kind() != FailureKind::InputPastEndOfFile && failure.kind() != FailureKind::DataFileError)
      finding("unexpected failure kind");
    outcome.failure = failure.kind();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const uint8_t plan = data[0];
  uint32_t seed = 0;
  for (int i = 1; i <= 4; ++i) seed = seed << 8 | data[i];

  // Filler lines, passed over by a seekSection of the reader alone, end up
  // to 127 bytes before the edge of its buffer, so that the fuzzed bytes
  // straddle it. (The reference starts at the fuzzed bytes: running it over
  // the filler too would only slow every input down.)
  const std::string fuzzed(reinterpret_cast<const char*>(data + 6), size - 6);
  std::string bytes;
  long fillerLines = 0;
  if (data[5] & 1) {
    const std::string lastLine = "FILLER-END\r\n";
    const size_t body = kReaderBuffer - (data[5] >> 1) - lastLine.size();
    const std::string line = std::string(1022, 'x') + "\r\n";
    bytes.assign(body % line.size(), 'x');
    for (size_t i = 0; i < body / line.size(); ++i) bytes += line;
    bytes += lastLine;
    fillerLines = static_cast<long>(body / line.size()) + 1;
  }
  bytes += fuzzed;

  {
    std::FILE* out = std::fopen(scratchPath().c_str(), "wb");
    if (out == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    std::fclose(out);
  }

  SeededRandom random(seed), referenceRandom(seed);
  random.seed(seed);
  referenceRandom.seed(seed);
  DataFile reader;
  reader.open(scratchPath());
  if (fillerLines > 0) reader.seekSection("FILLER-END");
  ReferenceReader reference(fuzzed, fillerLines == 0);
  if ((reader.encoding() == TextEncoding::Utf8) != reference.isUtf8()) finding("the encodings differ");

  for (size_t i = 0; i <= fuzzed.size() + 1; ++i) {
    const int op = (plan >> (2 * (i % 4))) & 3;
    const Text key = kKeys[(plan + i) & 15];
    Outcome got, wanted;
    switch (op) {
      case 0:
        got = outcomeOf([&] { return reader.readLine(); });
        wanted = outcomeOf([&] { return reference.readLine(); });
        break;
      case 1:
        got = outcomeOf([&] { return std::to_string(reader.readInteger()); });
        wanted = outcomeOf([&] { return std::to_string(reference.readInteger()); });
        break;
      case 2:
        got = outcomeOf([&] { reader.seekSection(key); return Text(); });
        wanted = outcomeOf([&] { reference.seekSection(key); return Text(); });
        break;
      default:
        got = outcomeOf([&] { return reader.pickListItem(random); });
        wanted = outcomeOf([&] { return reference.pickListItem(referenceRandom); });
        break;
    }
    if (!(got == wanted)) finding("the reader and the reference differ");
    if (reader.lineNumber() - fillerLines != reference.lineNumber()) finding("the line numbers differ");
    checkField(got.value, reference.isUtf8());
    if (got.failure == FailureKind::InputPastEndOfFile) break;
  }
  reader.close();
  return 0;
}
