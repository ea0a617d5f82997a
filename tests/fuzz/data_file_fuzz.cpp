// Fuzz target: the data-file reader over arbitrary bytes.
//
// The input's first byte chooses the keys to look for and how many lists to
// draw, the next four seed the random source, and the rest is the data file,
// written to a temporary file and read the way the generators read theirs:
// seekSection for a key, then pickListItem, several times over, and then
// every remaining field with readLine and readInteger. A ProgramFailure for
// a file that ends too early or holds a bad count or no such section is the
// reader's reported end; any other exception, a crash, a sanitizer report or
// a broken field invariant is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/failure.h"
#include "core/random_source.h"
#include "data/data_file.h"

using namespace hostelry;

namespace {

const char* const kKeys[] = {
    "No Locale", "Volokon", "Kaledia", "Greycloak", "Allacia", "Vallachai", "Tarkhe", "Farhaven",
    "Drekmir", "SPIRITS", "high class", "middle class", "low class", "3", "", "END!",
};

[[noreturn]] void finding(const char* what, const std::string& field) {
  std::fprintf(stderr, "finding: %s (field of %zu bytes)\n", what, field.size());
  std::abort();
}

// Every field the reader returns: no NUL, no Ctrl-Z, no lone line feed
// (those never reach a field), and no more fields than the file has bytes.
void checkField(const Text& field) {
  for (char c : field) {
    if (c == '\0') finding("NUL in a field", field);
    if (c == '\x1a') finding("Ctrl-Z in a field", field);
    if (c == '\n') finding("line feed in a field", field);
  }
}

bool expectedFailure(const ProgramFailure& failure) {
  return failure.kind() == FailureKind::InputPastEndOfFile ||
         failure.kind() == FailureKind::DataFileError;
}

const std::string& scratchPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (dir ? dir : "/tmp");
    return base + "/hostelry-fuzz-" + std::to_string(getpid()) + ".txt";
  }();
  return path;
}

class FixedRandom : public RandomSource {
 public:
  explicit FixedRandom(uint32_t seed) : random_(seed) {}
  double randomUnit() override { return random_.randomUnit(); }

 private:
  SeededRandom random_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t plan = data[0];
  uint32_t seed = 0;
  for (int i = 1; i <= 4; ++i) seed = seed << 8 | data[i];
  const uint8_t* file = data + 5;
  const size_t fileSize = size - 5;

  {
    std::FILE* out = std::fopen(scratchPath().c_str(), "wb");
    if (out == nullptr) std::abort();
    if (fileSize > 0 && std::fwrite(file, 1, fileSize, out) != fileSize) std::abort();
    std::fclose(out);
  }

  FixedRandom random(seed);
  DataFile reader;
  reader.open(scratchPath());
  try {
    const int rounds = 1 + (plan >> 4) % 4;
    for (int r = 0; r < rounds; ++r) {
      reader.seekSection(kKeys[(plan + 5 * r) & 15]);
      checkField(reader.pickListItem(random));
    }
  } catch (const ProgramFailure& failure) {
    if (!expectedFailure(failure)) finding("unexpected failure kind", failure.what());
  }

  // The rest of the file, field by field, alternating as the plan says.
  size_t fields = 0;
  try {
    for (unsigned i = 0;; ++i) {
      if ((plan >> (i % 8)) & 1) {
        const int n = reader.readInteger();
        if (n < 0 || n > 32767) finding("count out of range", std::to_string(n));
      } else {
        checkField(reader.readLine());
      }
      if (++fields > fileSize + 1) finding("more fields than bytes", "");
    }
  } catch (const ProgramFailure& failure) {
    if (!expectedFailure(failure)) finding("unexpected failure kind", failure.what());
  }
  reader.close();
  return 0;
}
