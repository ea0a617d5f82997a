// Parsing of the command line and the words that name settings.
#include "app/command_line.h"

#include "base/text.h"
#include "inn/recipe.h"
#include "inn/setting_words.h"

namespace hostelry {

namespace {

// What an option does with its value: stores it and returns nothing, or
// returns what the value should have been ("" when there is nothing to add),
// mostly the option's own words for its valid values.
using ApplyOption = std::optional<std::string> (*)(CommandLine&, const std::string& value, const char* valid);

struct OptionRule {
  const char* name;    // "--seed"
  const char* alias;   // a short form, or nullptr
  bool takesValue;     // a flag takes none: "--print=yes" is an error
  ApplyOption apply;
  const char* valid;   // what the value may be, for the error; nullptr when apply says it
  bool valueOptional = false;  // the value may be left out: the next argument is it unless it is an option
};

// Not constexpr: the libc++ of Emscripten has no constexpr std::string.
const std::optional<std::string> kGood = std::nullopt;

// Sets a flag; a flag takes no value.
template <bool CommandLine::*field>
std::optional<std::string> flag(CommandLine& o, const std::string&, const char*) {
  o.*field = true;
  return kGood;
}

// Stores a value that must not be empty.
template <std::string CommandLine::*field>
std::optional<std::string> nonEmpty(CommandLine& o, const std::string& v, const char*) {
  if (v.empty()) return "";
  o.*field = v;
  return kGood;
}

// Stores what parse makes of the value, or names what the value may be.
template <auto field, auto parse>
std::optional<std::string> parsed(CommandLine& o, const std::string& v, const char* valid) {
  auto value = parse(v);
  if (!value) return std::string(valid);
  o.*field = std::move(*value);
  return kGood;
}

std::optional<uint32_t> parseSeed(const std::string& v) {
  if (auto n = parseWholeNumber(v, 0, 4294967295)) return static_cast<uint32_t>(*n);
  return std::nullopt;
}

std::optional<uint64_t> parseDraws(const std::string& v) {
  if (auto n = parseWholeNumber(v, static_cast<int64_t>(kStartUpDraws), static_cast<int64_t>(kMostDraws)))
    return static_cast<uint64_t>(*n);
  return std::nullopt;
}

// The largest --count: far more inns than anyone reads, small enough that
// the run ends in minutes. The option's error text below names it.
constexpr long kLargestCount = 100000000;

std::optional<long> parseCount(const std::string& v) {
  if (auto n = parseWholeNumber(v, 1, kLargestCount)) return static_cast<long>(*n);
  return std::nullopt;
}

// Stores a setting word or number, or names the words it may be.
template <std::optional<int16_t> SettingOverrides::*field, std::optional<int16_t> (*parse)(const std::string&)>
std::optional<std::string> setting(CommandLine& o, const std::string& v, const char* valid) {
  if (!(o.settings.*field = parse(v))) return std::string(valid);
  return kGood;
}

// The menu choices a recipe makes after start-up; the list says what is wrong.
std::optional<std::string> choices(CommandLine& o, const std::string& v, const char*) {
  ChoiceList list = parseChoiceList(v);
  if (!list.error.empty()) return list.error;
  o.then = std::move(list.choices);
  return kGood;
}

// Copies the installed data files, to the directory given or the default one.
std::optional<std::string> initData(CommandLine& o, const std::string& v, const char*) {
  o.initData = true;
  o.initDataDirectory = v;
  return kGood;
}

// Every option of the command line, in the order --help lists them.
constexpr OptionRule kOptions[] = {
    {"--seed", nullptr, true, parsed<&CommandLine::seed, parseSeed>,
     "a whole number from 0 to 4294967295"},
    {"--draws", nullptr, true, parsed<&CommandLine::draws, parseDraws>,
     "a whole number from 2 to 100000000"},
    {"--class", nullptr, true, setting<&SettingOverrides::innClass, parseInnClass>,
     "low, middle, high or 1..3"},
    {"--size", nullptr, true, setting<&SettingOverrides::innSize, parseInnSize>,
     "small, medium, large, very-large or 1..4"},
    {"--locality", nullptr, true, setting<&SettingOverrides::locality, parseLocality>,
     "no-locale, volokon, kaledia, greycloak, allacia, vallachai, tarkhe, farhaven, drekmir or 0..8"},
    {"--time", nullptr, true, setting<&SettingOverrides::timeOfDay, parseTimeOfDay>,
     "prime, tierce, sext, nones, vespers, compline, matins or 1..7"},
    {"--data-dir", nullptr, true, nonEmpty<&CommandLine::dataDirectory>, nullptr},
    {"--then", nullptr, true, choices, nullptr},
    {"--save-to", nullptr, true, nonEmpty<&CommandLine::saveTo>, nullptr},
    {"--print", nullptr, false, flag<&CommandLine::print>, nullptr},
    {"--format", nullptr, true, parsed<&CommandLine::format, parseExportFormat>,
     "text, markdown, ansi, json or html"},
    {"--color", nullptr, true, parsed<&CommandLine::colour, parseColourChoice>,
     "auto, always or never"},
    {"--count", nullptr, true, parsed<&CommandLine::count, parseCount>,
     "a whole number from 1 to 100000000"},
    {"--front-matter", nullptr, false, flag<&CommandLine::frontMatter>, nullptr},
    {"--check-data", nullptr, false, flag<&CommandLine::checkData>, nullptr},
    {"--init-data", nullptr, true, initData, nullptr, true},
    {"--help", "-h", false, flag<&CommandLine::help>, nullptr},
    {"--version", nullptr, false, flag<&CommandLine::version>, nullptr},
};

const OptionRule* findOption(const std::string& name) {
  for (const OptionRule& rule : kOptions)
    if (name == rule.name || (rule.alias && name == rule.alias)) return &rule;
  return nullptr;
}

// Options that only mean something when inns are printed.
constexpr const char* kPrintOnly[] = {"--format", "--color"};

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  auto fail = [&parsed](const std::string& message) {
    parsed.error = message;
    return parsed;
  };

  std::vector<std::string> given;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // "--name=value" carries its value; otherwise an option that takes a
    // value takes the next argument.
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionRule* rule = findOption(name);
    if (!rule) return fail("unknown option '" + arguments[i] + "' (see hostelry --help)");
    if (!rule->takesValue && value) return fail("option " + name + " takes no value");
    if (rule->takesValue && !value && rule->valueOptional) {
      // The next argument is the value unless it is an option or empty.
      if (i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1][0] != '-')
        value = arguments[++i];
    } else if (rule->takesValue && !value) {
      if (i + 1 >= arguments.size()) return fail("option " + name + " needs a value");
      value = arguments[++i];
    }
    if (auto valid = rule->apply(o, value.value_or(""), rule->valid)) {
      const std::string bad = "bad value for " + name + ": '" + *value + "'";
      return fail(valid->empty() ? bad : bad + " (" + *valid + ")");
    }
    given.push_back(rule->name);
  }
  auto wasGiven = [&given](const char* name) {
    for (const std::string& g : given)
      if (g == name) return true;
    return false;
  };
  if (o.count != 1 && !o.print) return fail("option --count goes with --print");
  if (o.draws && !o.seed) return fail("option --draws goes with --seed (it counts the draws from that seed)");
  for (const char* name : kPrintOnly)
    if (wasGiven(name) && !o.print) return fail(std::string("option ") + name + " goes with --print");
  if (o.checkData && o.print) return fail("options --check-data and --print do not go together");
  if (o.initData && (o.print || o.checkData || wasGiven("--data-dir")))
    return fail("option --init-data goes alone (it copies the installed data files, whatever --data-dir names)");
  if (o.frontMatter && (!o.print || o.format != ExportFormat::Markdown))
    return fail("option --front-matter goes with --print --format markdown");
  if (o.frontMatter && o.count != 1) return fail("option --front-matter heads a single inn; leave out --count");
  if (wasGiven("--save-to") && o.print) return fail("option --save-to goes with the menu screen, not --print");
  return parsed;
}

std::string usageText() {
  return "Usage: hostelry [OPTION]...\n"
         "Invents inns for fantasy role-playing games.\n"
         "\n"
         "Without --print the program shows its menu screen (an 80x25 terminal; on\n"
         "80x24 the bottom row shows only until the next key).\n"
         "\n"
         "  --seed N          roll from seed N (0..4294967295), so a run can be repeated\n"
         "  --draws D         with --seed: roll the first inn from draw D (2..100000000)\n"
         "                    of that seed, where a New Inn of a recipe began it\n"
         "  --class C         low, middle, high (or 1..3)\n"
         "  --size S          small, medium, large, very-large (or 1..4)\n"
         "  --locality L      no-locale, volokon, kaledia, greycloak, allacia, vallachai,\n"
         "                    tarkhe, farhaven, drekmir (or 0..8)\n"
         "  --time T          prime, tierce, sext, nones, vespers, compline, matins (or 1..7)\n"
         "  --data-dir DIR    read innname.txt and Menu.txt from DIR only (see Data files)\n"
         "  --then CHOICES    make these menu choices after start-up, in order, as the\n"
         "                    menu makes them: entrance, layout, food, lodging, gossip,\n"
         "                    class, size, locality, time, new-inn, comma-separated;\n"
         "                    NAME*K repeats one K times (new-inn*3); class=C,\n"
         "                    size=S, locality=L and time=T set an option and roll\n"
         "                    a new inn (class=high, locality=tarkhe)\n"
         "  --save-to FILE    where the S key appends the inn on screen (default:\n"
         "                    hostelry-inns.md in the current directory)\n"
         "  --print           write inns to standard output instead of showing the screen\n"
         "  --format F        with --print: text (the default), markdown, ansi (text in\n"
         "                    the screen's colours), json (one object per line) or\n"
         "                    html (one page to read and print)\n"
         "  --front-matter    with --format markdown: start with a YAML front matter\n"
         "                    block for note vaults\n"
         "  --color WHEN      with --format ansi: auto (colours only on a terminal and\n"
         "                    without NO_COLOR in the environment, the default),\n"
         "                    always (even with NO_COLOR) or never\n"
         "  --count K         with --print: write K inns, each rolled as New Inn does\n"
         "  --check-data      check innname.txt and Menu.txt where the program finds\n"
         "                    them and list every problem as FILE:LINE: error: ... or\n"
         "                    FILE:LINE: warning: ..., then an ok line for a good file\n"
         "  --init-data [DIR] copy the installed data files into DIR (default: the user\n"
         "                    data directory) for editing; existing files are kept\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Data files: each of innname.txt and Menu.txt is read from the first place\n"
         "that has it: only --data-dir DIR when given, else only $HOSTELRY_DATA_DIR\n"
         "when set, else the current directory, $XDG_DATA_HOME/hostelry (default\n"
         "~/.local/share/hostelry), DIR/hostelry for each DIR of $XDG_DATA_DIRS\n"
         "(default /usr/local/share:/usr/share), share/hostelry beside the program's\n"
         "bin/ directory, and " HOSTELRY_DATA_INSTALL_DIR ".\n"
         "They may be UTF-8 or code page 437, with LF, CR LF or CR line ends. A count\n"
         "line is a whole number from 0 to 32767 (0 draws the line after it; the\n"
         "checker warns of it).\n"
         "\n"
         "Exit status: 0 on success, 1 when a data file is missing or faulty (or\n"
         "--check-data found a problem) or output cannot be written, 2 for a bad\n"
         "command line or no terminal.\n";
}

}  // namespace hostelry
