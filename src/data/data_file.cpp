// The data-file reads: sections, counts and counted lists.
#include "data/data_file.h"

#include "base/failure.h"
#include "data/data_format.h"

namespace hostelry {

ReadStop seekSection(const FieldReader& reader, FieldCursor& c, std::string_view key) {
  Text scratch;
  std::string_view field;
  while (reader.readField(c, scratch, field)) {
    if (field == key) return ReadStop::None;
    if (field == kTerminatorField) return ReadStop::DataError;
  }
  return ReadStop::PastEnd;
}

ReadStop readListCount(const FieldReader& reader, FieldCursor& c, int& count) {
  const CountField read = reader.readCount(c);
  count = read.value;
  if (read.result == CountRead::End) return ReadStop::PastEnd;
  if (read.result == CountRead::NotCount) return ReadStop::DataError;
  return ReadStop::None;
}

ReadStop readListEntry(const FieldReader& reader, FieldCursor& c, int draw, Text& item,
                       std::vector<std::string>* replaced) {
  item.clear();
  Text scratch;
  std::string_view field;
  for (int i = 1; i < draw; ++i)
    if (!reader.readField(c, scratch, field)) return ReadStop::PastEnd;
  if (draw < 1) return ReadStop::None;
  if (!reader.readField(c, scratch, field, nullptr, replaced)) return ReadStop::PastEnd;
  item.assign(field);
  return ReadStop::None;
}

void DataFile::open(const std::string& path) {
  close();
  path_ = path;
  Result<FieldReader> loaded = FieldReader::load(path);
  // The screen's report is "File not found" for every file it cannot read;
  // the plain line beneath it says why when the file is there.
  if (!loaded.ok())
    throw ProgramFailure(FailureKind::FileNotFound, path, loaded.status().isNotFound() ? "" : loaded.status().message());
  reader_ = std::move(loaded).value();
  cursor_ = reader_.start();
  replaced_.clear();
  open_ = true;
}

void DataFile::close() {
  reader_ = FieldReader();
  cursor_ = FieldCursor();
  open_ = false;
}

void DataFile::check(ReadStop stop) const {
  if (stop == ReadStop::PastEnd) throw ProgramFailure(FailureKind::InputPastEndOfFile, path_);
  if (stop == ReadStop::DataError) throw ProgramFailure(FailureKind::DataFileError, path_);
}

Text DataFile::readLine() {
  Text scratch;
  std::string_view field;
  if (!reader_.readField(cursor_, scratch, field, nullptr, &replaced_)) check(ReadStop::PastEnd);
  return Text(field);
}

int DataFile::readInteger() {
  int count = 0;
  check(readListCount(reader_, cursor_, count));
  return count;
}

void DataFile::seekSection(const Text& key) { check(hostelry::seekSection(reader_, cursor_, key)); }

Text DataFile::pickListItem(RandomSource& random) {
  const int n = readInteger();
  const int k = random.randomInt(n);
  Text item;
  check(readListEntry(reader_, cursor_, k, item, &replaced_));
  return item;
}

}  // namespace hostelry
