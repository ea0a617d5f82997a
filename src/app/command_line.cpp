// Parsing of the command line and the words that name settings.
#include "app/command_line.h"

#include "base/text.h"
#include "inn/setting_words.h"

namespace hostelry {

namespace {

// What an option does with its value: stores it and returns nothing, or
// returns what the value should have been ("" when there is nothing to add).
using ApplyOption = std::optional<std::string> (*)(CommandLine&, const std::string& value);

struct OptionRule {
  const char* name;    // "--seed"
  const char* alias;   // a short form, or nullptr
  bool takesValue;     // a flag takes none: "--print=yes" is an error
  ApplyOption apply;
};

// Not constexpr: the libc++ of Emscripten has no constexpr std::string.
const std::optional<std::string> kGood = std::nullopt;

// Stores a setting word or number, or names the words it may be.
template <std::optional<int16_t> SettingOverrides::*field, std::optional<int16_t> (*parse)(const std::string&)>
std::optional<std::string> setting(CommandLine& o, const std::string& v, const char* valid) {
  if (!(o.settings.*field = parse(v))) return std::string(valid);
  return kGood;
}

// Every option of the command line, in the order --help lists them.
constexpr OptionRule kOptions[] = {
    {"--seed", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       auto n = parseWholeNumber(v, 0, 4294967295);
       if (!n) return "a whole number from 0 to 4294967295";
       o.seed = static_cast<uint32_t>(*n);
       return kGood;
     }},
    {"--class", nullptr, true,
     [](CommandLine& o, const std::string& v) {
       return setting<&SettingOverrides::innClass, parseInnClass>(o, v, "low, middle, high or 1..3");
     }},
    {"--size", nullptr, true,
     [](CommandLine& o, const std::string& v) {
       return setting<&SettingOverrides::innSize, parseInnSize>(o, v, "small, medium, large, very-large or 1..4");
     }},
    {"--locality", nullptr, true,
     [](CommandLine& o, const std::string& v) {
       return setting<&SettingOverrides::locality, parseLocality>(
           o, v, "no-locale, volokon, kaledia, greycloak, allacia, vallachai, tarkhe, farhaven, drekmir or 0..8");
     }},
    {"--time", nullptr, true,
     [](CommandLine& o, const std::string& v) {
       return setting<&SettingOverrides::timeOfDay, parseTimeOfDay>(
           o, v, "prime, tierce, sext, nones, vespers, compline, matins or 1..7");
     }},
    {"--data-dir", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return "";
       o.dataDirectory = v;
       return kGood;
     }},
    {"--then", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       ChoiceList list = parseChoiceList(v);
       if (!list.error.empty()) return list.error;
       o.then = std::move(list.choices);
       return kGood;
     }},
    {"--save-to", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return "";
       o.saveTo = v;
       return kGood;
     }},
    {"--print", nullptr, false,
     [](CommandLine& o, const std::string&) {
       o.print = true;
       return kGood;
     }},
    {"--format", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       auto format = parseExportFormat(v);
       if (!format) return "text, markdown, ansi or json";
       o.format = *format;
       return kGood;
     }},
    {"--color", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       auto colour = parseColourChoice(v);
       if (!colour) return "auto, always or never";
       o.colour = *colour;
       return kGood;
     }},
    {"--count", nullptr, true,
     [](CommandLine& o, const std::string& v) -> std::optional<std::string> {
       auto n = parseWholeNumber(v, 1, 100000000);
       if (!n) return "a whole number from 1";
       o.count = *n;
       return kGood;
     }},
    {"--front-matter", nullptr, false,
     [](CommandLine& o, const std::string&) {
       o.frontMatter = true;
       return kGood;
     }},
    {"--check-data", nullptr, false,
     [](CommandLine& o, const std::string&) {
       o.checkData = true;
       return kGood;
     }},
    {"--help", "-h", false,
     [](CommandLine& o, const std::string&) {
       o.help = true;
       return kGood;
     }},
    {"--version", nullptr, false,
     [](CommandLine& o, const std::string&) {
       o.version = true;
       return kGood;
     }},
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
    if (rule->takesValue && !value) {
      if (i + 1 >= arguments.size()) return fail("option " + name + " needs a value");
      value = arguments[++i];
    }
    if (auto valid = rule->apply(o, value.value_or(""))) {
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
  for (const char* name : kPrintOnly)
    if (wasGiven(name) && !o.print) return fail(std::string("option ") + name + " goes with --print");
  if (o.checkData && o.print) return fail("options --check-data and --print do not go together");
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
         "Without --print the program shows its menu screen (an 80x25 terminal).\n"
         "\n"
         "  --seed N          roll from seed N (0..4294967295), so a run can be repeated\n"
         "  --class C         low, middle, high (or 1..3)\n"
         "  --size S          small, medium, large, very-large (or 1..4)\n"
         "  --locality L      no-locale, volokon, kaledia, greycloak, allacia, vallachai,\n"
         "                    tarkhe, farhaven, drekmir (or 0..8)\n"
         "  --time T          prime, tierce, sext, nones, vespers, compline, matins (or 1..7)\n"
         "  --data-dir DIR    read innname.txt and Menu.txt from DIR (default: .)\n"
         "  --then CHOICES    make these menu choices after start-up, in order, as the\n"
         "                    menu makes them: entrance, layout, food, lodging, gossip,\n"
         "                    class, size, locality, time, new-inn, comma-separated;\n"
         "                    NAME*K repeats one K times (new-inn*3)\n"
         "  --save-to FILE    where the S key appends the inn on screen (default:\n"
         "                    hostelry-inns.md in the current directory)\n"
         "  --print           write inns to standard output instead of showing the screen\n"
         "  --format F        with --print: text (the default), markdown, ansi (text in\n"
         "                    the screen's colours) or json (one object per line)\n"
         "  --front-matter    with --format markdown: start with a YAML front matter\n"
         "                    block for note vaults\n"
         "  --color WHEN      with --format ansi: auto (colours only on a terminal, the\n"
         "                    default), always or never; NO_COLOR in the environment\n"
         "                    turns colours off\n"
         "  --count K         with --print: write K inns, each rolled as New Inn does\n"
         "  --check-data      check innname.txt and Menu.txt (in --data-dir) and list\n"
         "                    every problem as FILE:LINE: problem\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Exit status: 0 on success, 1 when a data file is missing or faulty (or\n"
         "--check-data found a problem) or output cannot be written, 2 for a bad\n"
         "command line or no terminal.\n";
}

}  // namespace hostelry
