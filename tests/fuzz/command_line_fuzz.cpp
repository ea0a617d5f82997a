// Fuzz target: the command-line parser alone, over arbitrary argument lists.
//
// The input is split at its NUL bytes into the arguments (an argument of
// the real command line cannot hold a NUL). The parser reads no file and
// writes none; it either accepts the list or refuses it with a message.
//
// A finding: a crash, a sanitizer report, an exception or a hang; a refusal
// without a message, or with one of several lines where no argument holds a
// line end; an accepted list with an empty argument, with options outside
// their ranges or with options the parser must refuse together; two parses
// of the same list that differ.
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;

namespace {

bool inRange(const std::optional<int16_t>& value, int low, int high) {
  return !value || (*value >= low && *value <= high);
}

bool sameOptions(const CommandLine& a, const CommandLine& b) {
  return a.seed == b.seed && a.settings.innClass == b.settings.innClass && a.settings.innSize == b.settings.innSize &&
         a.settings.locality == b.settings.locality && a.settings.timeOfDay == b.settings.timeOfDay &&
         a.dataDirectory == b.dataDirectory && a.print == b.print && a.format == b.format && a.colour == b.colour &&
         a.count == b.count && a.checkData == b.checkData && a.help == b.help && a.version == b.version;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!input.empty()) {
    size_t start = 0;
    while (true) {
      const size_t end = input.find('\0', start);
      arguments.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }

  ParsedCommandLine parsed;
  try {
    parsed = parseCommandLine(arguments);
    const ParsedCommandLine again = parseCommandLine(arguments);
    if (again.error != parsed.error || !sameOptions(again.options, parsed.options))
      finding("two parses of the same arguments differ");
  } catch (...) {
    finding("the parser threw");
  }

  if (!parsed.error.empty()) {
    bool lineEndGiven = false;
    for (const std::string& a : arguments) lineEndGiven = lineEndGiven || a.find('\n') != std::string::npos;
    if (!lineEndGiven && parsed.error.find('\n') != std::string::npos)
      finding("a refusal of several lines: " + parsed.error);
    return 0;
  }
  // Every option and every value the parser knows is a word of its own:
  // no empty argument belongs to a list it accepts.
  const CommandLine& o = parsed.options;
  for (const std::string& a : arguments)
    if (a.empty()) finding("an empty argument was accepted");
  if (!inRange(o.settings.innClass, 1, 3) || !inRange(o.settings.innSize, 1, 4) ||
      !inRange(o.settings.locality, 0, 8) || !inRange(o.settings.timeOfDay, 1, 7))
    finding("a setting outside its range was accepted");
  if (o.count < 1 || o.count > 100000000) finding("a count outside 1..100000000 was accepted");
  if (o.count != 1 && !o.print) finding("--count was accepted without --print");
  if (o.checkData && o.print) finding("--check-data and --print were accepted together");
  return 0;
}
