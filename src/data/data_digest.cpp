// Reading a data file's fields into its digest.
#include "data/data_digest.h"

#include <string>

#include "base/cp437.h"
#include "base/sha256.h"
#include "data/data_format.h"
#include "data/field_reader.h"

namespace hostelry {

namespace {

// How one field goes into the hash.
enum class Framing { LengthPrefixed, LineEnded };

std::string digestOfFields(const std::string& path, Framing framing) {
  const Result<FieldReader> file = FieldReader::load(path);
  if (!file.ok()) return {};
  Sha256 hash;
  FieldCursor cursor = file->start();
  Text scratch;
  std::string_view field;
  // Up to the "END!" that closes the file, or its end when it has none.
  while (file->readField(cursor, scratch, field)) {
    if (framing == Framing::LengthPrefixed) {
      hash.update(std::to_string(field.size()));
      hash.update(":");
      hash.update(field);
    } else {
      hash.update(field);
      hash.update("\n");
    }
    if (field == kTerminatorField) break;
  }
  return kDigestPrefix + hash.hexDigest();
}

}  // namespace

std::string dataFileDigest(const std::string& path) { return digestOfFields(path, Framing::LengthPrefixed); }

std::string legacyDataFileDigest(const std::string& path) { return digestOfFields(path, Framing::LineEnded); }

std::string shortDigest(const std::string& digest) {
  return digest.substr(0, std::string(kDigestPrefix).size() + kShortDigestDigits);
}

std::vector<std::string> digestReportLines(const std::vector<FileCheck>& checks) {
  std::vector<std::string> lines;
  for (const FileCheck& check : checks) {
    if (!check.read) continue;
    const std::string digest = dataFileDigest(check.path);
    if (!digest.empty()) lines.push_back(terminalSafe(check.path) + ": " + digest);
  }
  return lines;
}

bool digestMatches(const std::string& expected, const std::string& actual) {
  return !actual.empty() && actual.compare(0, expected.size(), expected) == 0;
}

bool isDataDigest(const std::string& text) {
  const std::string prefix = kDigestPrefix;
  if (text.size() < prefix.size() + kShortDigestDigits || text.size() > prefix.size() + 64 ||
      text.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = prefix.size(); i < text.size(); ++i)
    if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
  return true;
}

}  // namespace hostelry
