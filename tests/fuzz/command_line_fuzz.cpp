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
// of the same list that differ. And the way back: the recipe command of an
// accepted list (its seed, settings, --then choices and data directory),
// split as a POSIX shell splits it, must parse to the same recipe. (The web
// page's address, the same command line in another form, has a target of
// its own: page_address_fuzz.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "inn/recipe.h"
#include "command_line_recipe.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;
using hostelry::fuzz::recipeOf;

namespace {

bool inRange(const std::optional<int16_t>& value, int low, int high) {
  return !value || (*value >= low && *value <= high);
}

bool sameOptions(const CommandLine& a, const CommandLine& b) {
  return a.seed == b.seed && a.draws == b.draws && a.settings.innClass == b.settings.innClass && a.settings.innSize == b.settings.innSize &&
         a.settings.locality == b.settings.locality && a.settings.timeOfDay == b.settings.timeOfDay &&
         a.dataDirectory == b.dataDirectory && a.print == b.print && a.format == b.format && a.colour == b.colour &&
         a.count == b.count && a.then == b.then && a.saveTo == b.saveTo && a.frontMatter == b.frontMatter &&
         a.checkData == b.checkData && a.help == b.help && a.version == b.version;
}

// The value of a hex digit, or -1.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The words of a command line as a POSIX shell splits them, for the quoting
// recipeCommand writes: plain characters, single-quoted runs, $'...' runs
// (with \xHH, \\ and \' escapes) and backslash escapes; words are parted
// by blanks. Anything else is a finding.
std::vector<std::string> shellWords(const std::string& command) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && command[i] == ' ') ++i;
    if (i >= command.size()) break;
    std::string word;
    while (i < command.size() && command[i] != ' ') {
      const char c = command[i++];
      if (c == '\\') {
        if (i >= command.size()) finding("a backslash ends the command: " + command);
        word += command[i++];
      } else if (c == '$' && i < command.size() && command[i] == '\'') {
        for (++i;; ++i) {
          if (i >= command.size()) finding("a $' quote is not closed: " + command);
          if (command[i] == '\'') break;
          if (command[i] != '\\') {
            word += command[i];
            continue;
          }
          if (++i >= command.size()) finding("a $' quote ends in a backslash: " + command);
          if (command[i] == '\\' || command[i] == '\'') {
            word += command[i];
          } else if (command[i] == 'x' && i + 1 < command.size() && hexValue(command[i + 1]) >= 0) {
            int value = hexValue(command[++i]);
            if (i + 1 < command.size() && hexValue(command[i + 1]) >= 0) value = value * 16 + hexValue(command[++i]);
            word += static_cast<char>(value);
          } else {
            finding(std::string("an escape the recipe never writes in $'...': \\") + command[i] + " in " + command);
          }
        }
        ++i;
      } else if (c == '\'') {
        const size_t close = command.find('\'', i);
        if (close == std::string::npos) finding("a quote is not closed: " + command);
        word += command.substr(i, close - i);
        i = close + 1;
      } else if (c == '"' || c == '$' || c == '`' || c == '\n' || c == '\t' || c == ';' || c == '&' || c == '|' ||
                 c == '<' || c == '>' || c == '(' || c == ')' || c == '*' || c == '?' || c == '[' ||
                 (word.empty() && (c == '#' || c == '~'))) {
        finding(std::string("a character the shell would read left unquoted: ") + c + " in " + command);
      } else {
        word += c;
      }
    }
    words.push_back(word);
  }
  return words;
}

// The recipe of an accepted command line rolls back to itself.
void checkRecipeCommand(const CommandLine& o) {
  const Recipe recipe = recipeOf(o);
  const InnSettings& s = recipe.settings;
  const std::string command = recipeCommand(recipe);
  std::vector<std::string> words = shellWords(command);
  if (words.empty() || words[0] != "hostelry") finding("the recipe command does not start with hostelry: " + command);
  words.erase(words.begin());
  const Result<CommandLine> back = parseCommandLine(words);
  if (!back.ok()) finding("the recipe command is refused: " + back.status().message() + ": " + command);
  const CommandLine& b = *back;
  if (b.seed != recipe.seed || b.draws.value_or(kStartUpDraws) != recipe.draws || b.settings.innClass != s.innClass || b.settings.innSize != s.innSize ||
      b.settings.locality != s.locality || b.settings.timeOfDay != s.timeOfDay || b.then != recipe.choices ||
      b.dataDirectory != recipe.dataDirectory)
    finding("the recipe command rolls another recipe: " + command);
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

  Result<CommandLine> parsed = CommandLine();
  try {
    parsed = parseCommandLine(arguments);
    const Result<CommandLine> again = parseCommandLine(arguments);
    if (again.status().message() != parsed.status().message() || again.ok() != parsed.ok() ||
        (parsed.ok() && !sameOptions(*again, *parsed)))
      finding("two parses of the same arguments differ");
  } catch (...) {
    finding("the parser threw");
  }

  if (!parsed.ok()) {
    bool lineEndGiven = false;
    for (const std::string& a : arguments) lineEndGiven = lineEndGiven || a.find('\n') != std::string::npos;
    if (!lineEndGiven && parsed.status().message().find('\n') != std::string::npos)
      finding("a refusal of several lines: " + parsed.status().message());
    return 0;
  }
  // Every option and every value the parser knows is a word of its own:
  // no empty argument belongs to a list it accepts
  const CommandLine& o = *parsed;
  // (--init-data alone names the default directory, and an empty value too.)
  for (size_t i = 0; i < arguments.size(); ++i)
    if (arguments[i].empty() && (i == 0 || arguments[i - 1] != "--init-data"))
      finding("an empty argument was accepted");
  if (!inRange(o.settings.innClass, 1, 3) || !inRange(o.settings.innSize, 1, 4) ||
      !inRange(o.settings.locality, 0, 8) || !inRange(o.settings.timeOfDay, 1, 7))
    finding("a setting outside its range was accepted");
  if (o.count < 1 || o.count > 100000000) finding("a count outside 1..100000000 was accepted");
  if (o.count != 1 && !o.print) finding("--count was accepted without --print");
  if (o.draws && (!o.seed || *o.draws < kStartUpDraws || *o.draws > kMostDraws))
    finding("--draws was accepted without --seed or outside its range");
  if (o.checkData && o.print) finding("--check-data and --print were accepted together");
  if (o.then.size() > kMostChoices) finding("a --then list of more than kMostChoices choices was accepted");
  for (int16_t choice : o.then)
    if (!isInnChoice(choice)) finding("--then holds a choice that is no menu choice");
  if (o.frontMatter && (!o.print || o.format != ExportFormat::Markdown || o.count != 1))
    finding("--front-matter was accepted without --print --format markdown of one inn");
  if (!o.saveTo.empty() && o.print) finding("--save-to was accepted with --print");
  checkRecipeCommand(o);
  return 0;
}
