// Reading a data file's fields into its digest.
#include "data/data_digest.h"

#include "base/cp437.h"
#include "base/failure.h"
#include "base/sha256.h"
#include "data/data_file.h"

namespace hostelry {

namespace {

constexpr const char* kEndField = "END!";

}  // namespace

std::string dataFileDigest(const std::string& path) {
  Sha256 hash;
  try {
    DataFile file;
    file.open(path);
    for (;;) {
      const Text field = file.readLine();
      hash.update(field);
      hash.update("\n");
      if (field == kEndField) break;
    }
  } catch (const ProgramFailure& failure) {
    // A file without "END!" counts up to its end; one that cannot be
    // opened has no digest.
    if (failure.kind() == FailureKind::FileNotFound) return {};
  }
  return kDigestPrefix + hash.hexDigest();
}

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
