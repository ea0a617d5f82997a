// Reading a data file's fields into its digest.
#include "data/data_digest.h"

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

}  // namespace hostelry
