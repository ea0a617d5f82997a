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
// split as a POSIX shell splits it, must parse to the same recipe.
//
// The web page's address is the same command line in another form: the
// whole input is also read as an address ("seed=42&then=layout"), and the
// arguments it gives go through the parser; an accepted recipe's address
// must read back to the same recipe. Its values are decoded as a second,
// plainer decoder here decodes them ("%2c" and "%2C" alike, "+" a blank, an
// escape at the very end of a part), and the arguments written back as an
// address with every byte escaped, in either case of hex digit, read back
// as they were.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/page_address.h"
#include "inn/recipe.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;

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

// The recipe an accepted command line names: its seed (7 when it names
// none), its settings over the defaults, its choices and data directory.
Recipe recipeOf(const CommandLine& o) {
  Recipe recipe;
  recipe.seed = o.seed.value_or(7);
  recipe.draws = o.draws.value_or(kStartUpDraws);
  InnSettings& s = recipe.settings;
  s.innClass = o.settings.innClass.value_or(s.innClass);
  s.innSize = o.settings.innSize.value_or(s.innSize);
  s.locality = o.settings.locality.value_or(s.locality);
  s.timeOfDay = o.settings.timeOfDay.value_or(s.timeOfDay);
  recipe.choices = o.then;
  recipe.dataDirectory = o.dataDirectory;
  return recipe;
}

bool sameRecipe(const Recipe& recipe, const CommandLine& o) {
  const InnSettings& s = recipe.settings;
  return o.seed == recipe.seed && o.draws.value_or(kStartUpDraws) == recipe.draws && o.settings.innClass == s.innClass && o.settings.innSize == s.innSize &&
         o.settings.locality == s.locality && o.settings.timeOfDay == s.timeOfDay && o.then == recipe.choices;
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

// Percent-decoding as a browser's URLSearchParams does it, written apart
// from the program's: "+" is a blank, "%" and two hex digits of either case
// a byte, anything else itself.
std::string referenceDecoded(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%' && text.size() - i >= 3 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
      ++i;
    }
  }
  return out;
}

constexpr const char* kAddressOptions[] = {"seed", "draws", "class", "size", "locality", "time", "then"};

bool isAddressOption(const std::string& name) {
  for (const char* option : kAddressOptions)
    if (name == option) return true;
  return false;
}

// The values the address reader gives are those the reference decoder gives.
void checkAddressValues(const std::string& input) {
  const ParsedPageAddress page = parsePageAddress(input);
  std::vector<std::string> expected;
  std::string rest = !input.empty() && input[0] == '#' ? input.substr(1) : input;
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('&', start), rest.size());
    const std::string part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    const std::string name = referenceDecoded(part.substr(0, eq));
    if (!isAddressOption(name)) continue;
    expected.push_back("--" + name);
    expected.push_back(eq == std::string::npos ? std::string() : referenceDecoded(part.substr(eq + 1)));
  }
  if (page.arguments != expected) finding("the address reader decodes a value otherwise than expected: " + input);
}

// Arguments written as an address, every byte of their values escaped (hex
// digits upper or lower case, a blank sometimes as "+"), read back whole.
void checkEscapedAddress(const std::vector<std::string>& values) {
  static const char* kUpper = "0123456789ABCDEF";
  static const char* kLower = "0123456789abcdef";
  std::string address;
  std::vector<std::string> expected;
  for (size_t i = 0; i < values.size(); ++i) {
    const char* name = kAddressOptions[i % std::size(kAddressOptions)];
    if (!address.empty()) address += "&";
    address += std::string(name) + "=";
    for (size_t j = 0; j < values[i].size(); ++j) {
      const auto byte = static_cast<unsigned char>(values[i][j]);
      const char* hex = (i + j) % 2 ? kLower : kUpper;
      if (byte == ' ' && (i + j) % 3 == 0)
        address += '+';
      else
        address += std::string("%") + hex[byte >> 4] + hex[byte & 15];
    }
    expected.push_back(std::string("--") + name);
    expected.push_back(values[i]);
  }
  const ParsedPageAddress page = parsePageAddress(address);
  if (page.arguments != expected || !page.leftOut.empty())
    finding("an address of escaped values reads back otherwise: " + address);
}

void checkPageAddress(const std::string& input) {
  ParsedPageAddress page;
  try {
    page = parsePageAddress(input);
    if (!page.leftOut.empty()) return;
    const Result<CommandLine> parsed = parseCommandLine(page.arguments);
    if (!parsed.ok()) return;
    Recipe recipe = recipeOf(*parsed);
    recipe.dataDirectory.clear();
    const std::string address = pageAddress(recipe, page.ownData);
    const ParsedPageAddress back = parsePageAddress(address);
    if (!back.leftOut.empty())
      finding("the page address of a recipe is not understood: " + back.leftOut[0].why + ": " + address);
    const Result<CommandLine> again = parseCommandLine(back.arguments);
    if (!again.ok()) finding("the page address of a recipe is refused: " + again.status().message() + ": " + address);
    if (!sameRecipe(recipe, *again) || back.ownData != page.ownData)
      finding("the page address of a recipe reads back as another recipe: " + address);
  } catch (...) {
    finding("the page address reader threw");
  }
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

  checkPageAddress(input);
  checkAddressValues(input);
  checkEscapedAddress(arguments);
  // The page's reading of an address never throws and keeps its notice short.
  const PageStart start = readPageAddress(input);
  if (start.notice.find('\0') != std::string::npos || start.notice.find('\n') != std::string::npos)
    finding("the address notice holds a control character");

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
