// The data-file reader: fields, counts, sections and counted lists.
#include "data/data_file.h"

#include <sys/stat.h>

#include "core/failure.h"

namespace hostelry {

DataFile::~DataFile() { close(); }

void DataFile::open(const std::string& path) {
  close();
  path_ = path;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw ProgramFailure(FailureKind::FileNotFound, path);
  struct stat info;
  if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(f);
    throw ProgramFailure(FailureKind::FileNotFound, path);
  }
  file_ = f;
  bufferFill_ = bufferPos_ = 0;
  atEnd_ = false;
  hasPushedBack_ = false;
  line_ = 1;
}

void DataFile::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int DataFile::peekRaw() {
  if (atEnd_ || file_ == nullptr) return kEnd;
  if (bufferPos_ == bufferFill_) {
    bufferFill_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    bufferPos_ = 0;
    if (bufferFill_ == 0) {
      atEnd_ = true;
      return kEnd;
    }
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
      // A line feed that does not follow a carriage return is no line end:
      // it is dropped, and so is a carriage return right after it.
      if (peekRaw() == '\r') rawByte();
      ++line_;
      continue;
    }
    if (b == '\r') {
      if (peekRaw() == '\n') rawByte();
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

Text DataFile::readLine() {
  int c = nextChar();
  while (c == ' ') c = nextChar();
  if (c == kEnd) throw ProgramFailure(FailureKind::InputPastEndOfFile, path_);

  Text field;
  if (c == '"') {
    for (c = nextChar(); c != '"' && c != kEnd; c = nextChar())
      field += c == kLineEnd ? '\r' : static_cast<char>(c);
    if (c == kEnd) return field;
    c = nextChar();
    while (c == ' ') c = nextChar();
    if (c != ',' && c != kLineEnd && c != kEnd) unreadChar(c);
    return field;
  }

  for (; c != ',' && c != kLineEnd && c != kEnd; c = nextChar()) field += static_cast<char>(c);
  size_t first = field.find_first_not_of(" \t");
  if (first == Text::npos) return "";
  return trimRight(field.substr(first));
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
  for (;;) {
    Text field = readLine();
    if (field == key) return;
    if (field == "END!") throw ProgramFailure(FailureKind::DataFileError, path_);
  }
}

Text DataFile::pickListItem(RandomSource& random) {
  int n = readInteger();
  int k = random.randomInt(n);
  Text item;
  for (int i = 0; i < k; ++i) item = readLine();
  return item;
}

}  // namespace hostelry
