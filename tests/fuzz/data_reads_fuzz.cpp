// Fuzz target: the checker's verdict on any bytes against what the program's
// reads do with them.
//
// The input is laid out as
//
//   draws  draw bytes...  name length (2 bytes, big-endian)  innname.txt  Menu.txt
//
// where `draws` (0..15) bytes are draws for the random rolls below. Both
// files are written to a temporary directory and checked; then, for each
// file the checker read:
//
// - with errors, each failing read the checker names is run through the
//   real name or food step with its setting and draws, and must end the
//   program as the checker says ("Input past end of file" or "ERROR IN DATA
//   FILE"); an error without a failing read is a finding too;
// - without errors, the name step runs for every locality and the food step
//   for every class, size and crowd, each on the first entries (every draw
//   0), the last (every draw just below 1) and the input's draws; any
//   failure is a finding.
//
// The checker walks the very steps the name and food steps run
// (data/read_steps.h), with the reader's searches and draws over its own
// table of fields; so this compares the walk of each file's read steps with
// their run, not two copies of the order.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/failure.h"
#include "data/data_check.h"
#include "generators/inn_steps.h"
#include "data_directory.h"
#include "output_checks.h"
#include "support/read_replay.h"

using namespace hostelry;
using hostelry::fuzz::finding;

namespace {

void put(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
    finding("cannot write the data file");
}

// Draws that repeat one value, or the input's bytes over and over.
class Draws : public RandomSource {
 public:
  explicit Draws(std::vector<double> values) : values_(std::move(values)) {}
  double randomUnit() override { return values_[next_++ % values_.size()]; }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
};

std::vector<std::vector<double>> drawPlans(const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<double>> plans = {{0.0}, {0.999999}};
  if (!bytes.empty()) {
    std::vector<double> own;
    for (uint8_t b : bytes) own.push_back((b + 0.5) / 256.0);
    plans.push_back(own);
  }
  return plans;
}

void rollNames(const DataFiles& files, const std::vector<uint8_t>& bytes) {
  for (const std::vector<double>& plan : drawPlans(bytes))
    for (int16_t locality = 0; locality <= 8; ++locality) {
      testing::GeneratorRun run;
      run.files = files;
      run.settings = testing::innSettings(3, 4, locality);
      Draws random(plan);
      GeneratorContext g = run.context(random);
      try {
        generateNameAndEstablishment(g);
      } catch (const ProgramFailure& failure) {
        finding("innname.txt has no error, but locality " + std::to_string(locality) + " fails: " + failure.what());
      }
    }
}

void rollFood(const DataFiles& files, const std::vector<uint8_t>& bytes) {
  for (const std::vector<double>& plan : drawPlans(bytes))
    for (int innClass = 1; innClass <= 3; ++innClass)
      for (int innSize = 1; innSize <= 4; ++innSize)
        for (int crowd = -2; crowd <= 2; ++crowd) {
          testing::GeneratorRun run;
          run.files = files;
          run.settings = testing::innSettings(innClass, innSize);
          run.inn.crowdModifier = static_cast<int16_t>(crowd);
          Draws random(plan);
          GeneratorContext g = run.context(random);
          try {
            generateFood(g);
          } catch (const ProgramFailure& failure) {
            finding("Menu.txt has no error, but class " + std::to_string(innClass) + ", size " +
                    std::to_string(innSize) + ", crowd " + std::to_string(crowd) + " fails: " + failure.what());
          }
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::DataDirectory directory("/tmp/hostelry-reads-fuzz-XXXXXX");
  size_t at = 0;
  const auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  const size_t drawCount = next() % 16;
  std::vector<uint8_t> draws;
  for (size_t i = 0; i < drawCount; ++i) draws.push_back(next());
  size_t nameLength = static_cast<size_t>(next()) << 8;
  nameLength |= next();
  nameLength = std::min(nameLength, size - at);
  put(directory.path + "/" + kInnNameFileName, std::string(reinterpret_cast<const char*>(data + at), nameLength));
  put(directory.path + "/" + kMenuFileName,
      std::string(reinterpret_cast<const char*>(data + at + nameLength), size - at - nameLength));

  const DataFiles files{directory.path};
  const std::vector<FileCheck> checks = checkDataFiles(files);
  for (size_t i = 0; i < checks.size(); ++i) {
    const FileCheck& check = checks[i];
    if (!check.read) finding("a data file written whole is not read: " + check.summary());
    if (check.hasErrors()) {
      if (check.failingReads.empty()) finding("an error without a failing read: " + check.summary());
      for (const FailingRead& read : check.failingReads) {
        const std::optional<FailureKind> failed = testing::replayFailingRead(read, files);
        if (failed != testing::failureOf(read.stop))
          finding(check.path + ": the read the checker says stops on line " + std::to_string(read.line) +
                  (failed ? " ends with " + failureMessage(*failed) : std::string(" runs to its end")));
      }
    } else if (!check.failingReads.empty()) {
      finding("a failing read in a file without errors: " + check.summary());
    } else if (i == 0) {
      rollNames(files, draws);
    } else {
      rollFood(files, draws);
    }
  }
  return 0;
}
