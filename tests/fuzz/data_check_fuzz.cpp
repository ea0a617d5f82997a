// Fuzz target: the data-file checker over arbitrary bytes in each file.
//
// The input is laid out as
//
//   flags  draws  draw bytes...  name length (2 bytes, big-endian)  innname.txt  Menu.txt
//
// where bit 0 of flags leaves innname.txt out and bit 1 leaves Menu.txt out,
// `draws` (0..15) bytes script the random source, and Menu.txt is the rest.
// Both files are written to a temporary directory and checked.
//
// A finding: a crash, a sanitizer report, an exception or a hang; a problem
// on a line the file does not have, or of a file that was not checked; a
// report that is not valid UTF-8 or that holds a control character. Where the
// checker finds no error, the data files are good for every setting the menu
// can reach: the name, patrons, food and lodging steps then run over each
// class and locality with the scripted draws, and any ProgramFailure of the
// reader is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/random_source.h"
#include "data/data_check.h"
#include "generators/inn_steps.h"
#include "data_directory.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;

namespace {

// A random source that hands out the input's draw bytes over and over, each
// as the middle of its 256th of [0, 1). Each pass after the first shifts
// them by another 97 (prime to 256), so a step that draws until it gets
// another value (the second group of patrons) always gets one, as with any
// real random source, instead of meeting the same byte for ever.
class ScriptedDraws : public RandomSource {
 public:
  explicit ScriptedDraws(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    if (bytes_.empty()) bytes_.push_back(0);
  }
  double randomUnit() override {
    const size_t pass = next_ / bytes_.size();
    const uint8_t byte = bytes_[next_++ % bytes_.size()];
    return ((byte + pass * 97) % 256 + 0.5) / 256.0;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t next_ = 0;
};

void put(const std::string& path, const std::string& bytes, bool present) {
  unlink(path.c_str());
  if (!present) return;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
    finding("cannot write the data file");
}

// The number of lines of the bytes: CR LF, CR alone and LF alone each end
// one, and the text after the last line end is a line too.
long linesOf(const std::string& bytes) {
  long ends = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++ends;
  }
  return ends + 1;
}

// Every roll the menu can ask for of these files: each locality with each
// class, at each size, so that the name step reads its section (a small
// low-class inn has no name) and the food step every class list.
void rollEverySetting(const DataFiles& files, const std::vector<uint8_t>& draws) {
  for (int16_t locality = 0; locality <= 8; ++locality) {
    for (int16_t innClass = 1; innClass <= 3; ++innClass) {
      InnSettings settings;
      settings.locality = locality;
      settings.innClass = innClass;
      settings.innSize = static_cast<int16_t>(1 + (locality + innClass) % 4);
      Inn inn;
      ScriptedDraws random(draws);
      GeneratorContext g{settings, inn, random, files};
      try {
        generateNameAndEstablishment(g);
        generatePatronsAndGossip(g);
        generateFood(g);
        generateLodging(g);
      } catch (const ProgramFailure& failure) {
        finding("the checker found no error, but class " + std::to_string(innClass) + " at locality " +
                std::to_string(locality) + " fails: " + failure.what() + " " + failure.detail());
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::DataDirectory directory("/tmp/hostelry-check-fuzz-XXXXXX");
  size_t at = 0;
  const auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  const uint8_t flags = next();
  const size_t drawCount = next() % 16;
  std::vector<uint8_t> draws;
  for (size_t i = 0; i < drawCount; ++i) draws.push_back(next());
  size_t nameLength = static_cast<size_t>(next()) << 8;
  nameLength |= next();
  nameLength = std::min(nameLength, size - at);
  const std::string names(reinterpret_cast<const char*>(data + at), nameLength);
  const std::string menu(reinterpret_cast<const char*>(data + at + nameLength), size - at - nameLength);

  const std::string namePath = directory.path + "/" + kInnNameFileName;
  const std::string menuPath = directory.path + "/" + kMenuFileName;
  put(namePath, names, (flags & 1) == 0);
  put(menuPath, menu, (flags & 2) == 0);

  const DataFiles files{directory.path};
  std::vector<DataProblem> problems;
  try {
    problems = allProblems(checkDataFiles(files));
  } catch (const std::exception& e) {
    finding(std::string("the checker threw: ") + e.what());
  }

  bool errors = false;
  for (const DataProblem& p : problems) {
    const bool nameFile = p.file == namePath;
    if (!nameFile && p.file != menuPath) finding("a problem of a file not checked: " + problemText(p));
    const long lines = linesOf(nameFile ? names : menu);
    if (p.line < 0 || p.line > lines)
      finding("a problem on line " + std::to_string(p.line) + " of a file of " + std::to_string(lines) +
              " lines: " + problemText(p));
    const std::string text = problemText(p);
    const std::string wrong = fuzz::checkUtf8Text(text);
    if (!wrong.empty() || text.find('\n') != std::string::npos) finding("a report that is no clean line: " + wrong, text);
    errors = errors || p.severity == Severity::Error;
  }
  if (!errors) rollEverySetting(files, draws);
  return 0;
}
