// Parsing of the command line and the words that name settings.
#include "app/command_line.h"

#include <algorithm>
#include <cctype>

#include "base/build_config.h"
#include "base/text.h"
#include "export/map_image.h"
#include "data/data_digest.h"
#include "inn/floors.h"
#include "inn/recipe.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

struct OptionRule;

// What an option does with its value: stores it, or fails with what the
// value should have been as the message (empty when there is nothing to
// add), mostly the option's own words for its valid values.
using ApplyOption = Status (*)(CommandLine&, const std::string& value, const OptionRule& rule);

struct OptionRule {
  std::string name;     // "--seed"
  std::string alias;    // a short form, or empty
  std::string metavar;  // what --help calls the value ("N", "[DIR]"), or empty
  bool takesValue;      // a flag takes none: "--print=yes" is an error
  ApplyOption apply;
  std::string valid;    // what the value may be, for the error
  std::string help;     // what --help says of it; a line end starts a new line
  std::string brief;    // a few words on it, for the completions
  OptionValue value;    // what the completions offer for its value
  std::vector<std::string> words = {};  // the words its value may be, for OptionValue::Words
  bool valueOptional = false;  // the value may be left out: the next argument is it unless it is an option
  const SettingRow* setting = nullptr;  // the setting it names, for a setting's option
};

// A refused value: the message says what it may be, or is empty.
Status valueMayBe(std::string valid) { return Status::invalidArgument(std::move(valid)); }

// Sets a flag; a flag takes no value.
template <bool CommandLine::*field>
Status flag(CommandLine& o, const std::string&, const OptionRule&) {
  o.*field = true;
  return Status::okStatus();
}

// Stores a value that must not be empty.
template <std::string CommandLine::*field>
Status nonEmpty(CommandLine& o, const std::string& v, const OptionRule&) {
  if (v.empty()) return valueMayBe("");
  o.*field = v;
  return Status::okStatus();
}

// Stores what parse makes of the value, or names what the value may be.
template <auto field, auto parse>
Status parsed(CommandLine& o, const std::string& v, const OptionRule& rule) {
  auto value = parse(v);
  if (!value) return valueMayBe(rule.valid);
  o.*field = std::move(*value);
  return Status::okStatus();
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
constexpr long kMostInnsInARun = 100000000;
constexpr int kNarrowestWrap = 20;
constexpr int kWidestWrap = 1000;

std::optional<long> parseCount(const std::string& v) {
  if (auto n = parseWholeNumber(v, 1, kMostInnsInARun)) return static_cast<long>(*n);
  return std::nullopt;
}

std::optional<int> parseGridPixels(const std::string& v) {
  if (auto n = parseWholeNumber(v, kMinGridPixels, kMaxGridPixels)) return static_cast<int>(*n);
  return std::nullopt;
}

// A --floor word: ground, upper (the floor above the ground floor) or a
// floor's number, 0 being the ground floor.
std::optional<int> parseFloor(const std::string& v) {
  constexpr int kHighestFloor = 99;
  const int level = floorOfWord(v);
  if (level < 0 || level > kHighestFloor) return std::nullopt;
  return level;
}

std::vector<std::string> mapStyleWords() {
  std::vector<std::string> words;
  for (const MapStyleRow& row : mapStyleRows()) words.emplace_back(row.word);
  return words;
}

std::optional<MapStyle> parseMapStyle(const std::string& v) {
  for (const MapStyleRow& row : mapStyleRows())
    if (v == row.word) return row.style;
  return std::nullopt;
}

std::string mapStyleHelp() {
  std::string help;
  for (const MapStyleRow& row : mapStyleRows())
    help += std::string(help.empty() ? "" : ",\n") + row.word + " (" + row.help + ")";
  return help;
}

// The words of the formats that a row's flag picks out, "png or uvtt".
std::string formatsWhere(bool ExportFormatRow::*flag) {
  std::vector<std::string> words;
  for (const ExportFormatRow& row : kExportFormats)
    if (row.*flag) words.emplace_back(row.word);
  return listOfWords(words, "or");
}

// The word that gives each printed inn a value of its own.
constexpr const char* kAnyWord = "any";

bool isAnyWord(const std::string& v) {
  if (v.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if ((v[i] | 0x20) != kAnyWord[i]) return false;
  return true;
}

// Stores a setting word or number, or "any", or names the words it may be.
Status setting(CommandLine& o, const std::string& v, const OptionRule& rule) {
  const size_t index = static_cast<size_t>(rule.setting - kSettingsTable.data());
  o.anySetting[index] = isAnyWord(v);
  if (o.anySetting[index]) {
    o.settings.*rule.setting->override = std::nullopt;
    return Status::okStatus();
  }
  if (!(o.settings.*rule.setting->override = parseSettingValue(*rule.setting, v))) return valueMayBe(rule.valid);
  return Status::okStatus();
}

// The menu choices a recipe makes after start-up; the list says what is wrong.
Status choices(CommandLine& o, const std::string& v, const OptionRule&) {
  Result<std::vector<int16_t>> list = parseChoiceList(v);
  if (!list.ok()) return list.status();
  o.then = std::move(list).value();
  return Status::okStatus();
}

// Copies the installed data files, to the directory given or the default one.
Status initData(CommandLine& o, const std::string& v, const OptionRule&) {
  o.initData = true;
  o.initDataDirectory = v;
  return Status::okStatus();
}

// A blank in a help text that never breaks the line.
constexpr char kFixedBlank = '\x1f';

// What --help says of --format: every format in table order, the default marked.
std::string formatHelp() {
  std::vector<std::string> words;
  for (const ExportFormatRow& row : kExportFormats) {
    std::string word(row.word);
    if (row.format == CommandLine().format) word += " (the default)";
    if (!row.help.empty()) word += " (" + std::string(row.help) + ")";
    words.push_back(word);
  }
  return "with --print: " + listOfWords(words, "or");
}

std::optional<int> parseWrap(const std::string& v) {
  if (auto n = parseWholeNumber(v, kNarrowestWrap, kWidestWrap)) return static_cast<int>(*n);
  return std::nullopt;
}

// How --init-data writes its copies: UTF-8 (the default) or as shipped.
Status copyEncoding(CommandLine& o, const std::string& v, const OptionRule& rule) {
  if (v == "utf-8")
    o.initDataEncoding = CopyEncoding::Utf8;
  else if (v == "cp437")
    o.initDataEncoding = CopyEncoding::AsShipped;
  else
    return valueMayBe(rule.valid);
  return Status::okStatus();
}

// The handout a game master prints: theirs (the html page) or the players'.
Status handout(CommandLine& o, const std::string& v, const OptionRule& rule) {
  if (v == "gm")
    o.format = ExportFormat::Html;
  else if (v == "players")
    o.format = ExportFormat::PlayersHandout;
  else
    return valueMayBe(rule.valid);
  return Status::okStatus();
}

// Two data digests, as the front matter and the JSON give them.
Status expectData(CommandLine& o, const std::string& v, const OptionRule& rule) {
  const size_t comma = v.find(',');
  if (comma == std::string::npos || v.find(',', comma + 1) != std::string::npos) return valueMayBe(rule.valid);
  o.expectData = {v.substr(0, comma), v.substr(comma + 1)};
  // Hex digits as a user may copy them from another tool: either case.
  for (std::string& digest : o.expectData) {
    for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!isDataDigest(digest)) return valueMayBe(rule.valid);
  }
  return Status::okStatus();
}

// Every option of the command line, in the order --help lists them.
const std::vector<OptionRule>& options() {
  static const std::vector<OptionRule> rules = [] {
    std::vector<OptionRule> r;
    r.push_back({"--seed", "", "N", true, parsed<&CommandLine::seed, parseSeed>,
                 "a whole number from 0 to 4294967295",
                 "roll from seed N (0..4294967295), so a run can be repeated", "roll from this seed (0..4294967295)",
                 OptionValue::Number});
    r.push_back({"--draws", "", "D", true, parsed<&CommandLine::draws, parseDraws>,
                 "a whole number from " + std::to_string(kStartUpDraws) + " to " + std::to_string(kMostDraws),
                 "with --seed: roll the first inn from draw D (" + std::to_string(kStartUpDraws) + ".." +
                     std::to_string(kMostDraws) + ")\nof that seed, where a New Inn of a recipe began it",
                 "with --seed: roll the first inn from this draw", OptionValue::Number});
    for (const SettingRow& row : kSettingsTable) {
      std::string words;
      for (const std::string& word : settingWords(row)) words += (words.empty() ? "" : ", ") + word;
      // A bad value's message lists the values (the page's address names
      // them too); "any" is in --help, for print mode alone.
      r.push_back({"--" + std::string(row.key), "", std::string(row.metavar), true, setting, settingValuesText(row),
                   words + " (or" + kFixedBlank + std::to_string(row.first) + ".." + std::to_string(row.last) +
                       "), or any: with --print, each inn its own",
                   std::string(row.brief), OptionValue::Words, settingWords(row), false, &row});
    }
    std::string thenWords;
    std::vector<std::string> setWords;
    for (const ChoiceRow& row : kChoicesTable) {
      if (row.action == ChoiceAction::SetSetting)
        setWords.push_back(std::string(row.name) + std::string(row.setting->metavar));
      else
        thenWords += (thenWords.empty() ? "" : ", ") + std::string(row.name);
    }
    r.push_back({"--data-dir", "", "DIR", true, nonEmpty<&CommandLine::dataDirectory>, "",
                 "read innname.txt and Menu.txt from DIR only (see Data files)",
                 "read the data files from this directory only", OptionValue::Directory});
    r.push_back({"--then", "", "CHOICES", true, choices, "",
                 "make these menu choices after start-up, in order, as the menu makes them: " + thenWords +
                     ", comma-separated; NAME*K repeats one K times (new-inn*3); " + listOfWords(setWords, "and") +
                     " set an option and roll a new inn (class=high, locality=tarkhe)",
                 "menu choices after start-up", OptionValue::Choices});
    r.push_back({"--save-to", "", "FILE", true, nonEmpty<&CommandLine::saveTo>, "",
                 "where the S key appends the inn on screen (default:\nhostelry-inns.md in the current directory)",
                 "where S appends the inn", OptionValue::File});
    r.push_back({"--save-dir", "", "DIR", true, nonEmpty<&CommandLine::saveDirectory>, "",
                 "make the S key write each inn to a new note of its own in\nDIR instead",
                 "where S writes a note per inn", OptionValue::Directory});
    r.push_back({"--print", "", "", false, flag<&CommandLine::print>, "",
                 "write inns to standard output instead of showing the screen", "write inns to standard output",
                 OptionValue::None});
    r.push_back({"--format", "", "F", true, parsed<&CommandLine::format, parseExportFormat>,
                 listOfWords(exportFormatWords(), "or"), formatHelp(), "with --print: output format",
                 OptionValue::Words, exportFormatWords()});
    r.push_back({"--handout", "", "WHO", true, handout, "gm or players",
                 "with --print: gm (the same as --format html) or players\n(the players' page: no settings, "
                 "recipe or gossip)",
                 "with --print: the game master's or the players' page", OptionValue::Words, {"gm", "players"}});
    r.push_back({"--front-matter", "", "", false, flag<&CommandLine::frontMatter>, "",
                 "with --format markdown: start with a YAML front matter\nblock for note vaults",
                 "with --format markdown: a YAML front matter block", OptionValue::None});
    r.push_back({"--wrap", "", "N", true, parsed<&CommandLine::wrap, parseWrap>,
                 "a whole number from " + std::to_string(kNarrowestWrap) + " to " + std::to_string(kWidestWrap),
                 "with --print: hard-wrap prose at N columns (text and ansi\nwrap at the terminal's width or 78 "
                 "without it; markdown\nkeeps each paragraph on one line)",
                 "with --print: hard-wrap prose at N columns", OptionValue::Number});
    r.push_back({"--out", "", "DIR", true, nonEmpty<&CommandLine::outDirectory>, "",
                 "with --print: write each inn to a new file of its own in\nDIR, named from the inn, and list "
                 "the files written",
                 "with --print: a new file per inn in this directory", OptionValue::Directory});
    r.push_back({"--color", "", "WHEN", true, parsed<&CommandLine::colour, parseColourChoice>,
                 listOfWords(colourChoiceWords(), "or"),
                 "with --format ansi: auto (colours only on a terminal and\nwithout NO_COLOR in the environment, the "
                 "default),\nalways (even with NO_COLOR) or never",
                 "with --format ansi: colours", OptionValue::Words, colourChoiceWords()});
    r.push_back({"--count", "", "K", true, parsed<&CommandLine::count, parseCount>,
                 "a whole number from 1 to " + std::to_string(kMostInnsInARun),
                 "with --print: write K inns, each rolled as New Inn does", "with --print: how many inns",
                 OptionValue::Number});
    r.push_back({"--grid-px", "", "N", true, parsed<&CommandLine::gridPixels, parseGridPixels>,
                 "a whole number from " + std::to_string(kMinGridPixels) + " to " + std::to_string(kMaxGridPixels),
                 "with --format " + formatsWhere(&ExportFormatRow::takesMapPixels) + ": N pixels to the 5-foot\nsquare (" +
                     std::to_string(kMinGridPixels) + ".." + std::to_string(kMaxGridPixels) + ", default " +
                     std::to_string(kDefaultMapPixels) + ")",
                 "with --format png or uvtt: pixels to the square", OptionValue::Number});
    r.push_back({"--floor", "", "FLOOR", true, parsed<&CommandLine::floor, parseFloor>,
                 "ground, upper or a floor's number (0 is the ground floor)",
                 "with --format " + formatsWhere(&ExportFormatRow::mapsOneFloor) +
                     ": the floor to map, ground (the default), upper (the floor above it) or its number; with --out "
                     "and no --floor, a file for every floor",
                 "with --format svg, png or uvtt: the floor to map", OptionValue::Words, {"ground", "upper"}});
    r.push_back({"--map-style", "", "S", true, parsed<&CommandLine::mapStyle, parseMapStyle>,
                 listOfWords(mapStyleWords(), "or"),
                 "with --format " + formatsWhere(&ExportFormatRow::takesMapStyle) + ": the map's look,\n" +
                     mapStyleHelp(),
                 "with --format png or uvtt: the map's look", OptionValue::Words, mapStyleWords()});
    r.push_back({"--no-grid", "", "", false, flag<&CommandLine::noGrid>, "",
                 "with --format " + formatsWhere(&ExportFormatRow::takesGridChoice) +
                     ": the map without a grid\nline every square",
                 "with --format svg, png or uvtt: no grid lines", OptionValue::None});
    r.push_back({"--check-data", "", "", false, flag<&CommandLine::checkData>, "",
                 "check innname.txt and Menu.txt where the program finds\nthem and list every problem as "
                 "FILE:LINE: error: ... or\nFILE:LINE: warning: ..., then an ok line for a good file",
                 "check the data files", OptionValue::None});
    r.push_back({"--init-data", "", "[DIR]", true, initData, "",
                 "copy the installed data files into DIR (default: the user\ndata directory) for editing; existing "
                 "files are kept",
                 "copy the installed data files for editing", OptionValue::Directory, {}, true});
    r.push_back({"--encoding", "", "E", true, copyEncoding, "utf-8 or cp437",
                 "with --init-data: utf-8 (the default: UTF-8 with LF line\nends, which every editor keeps) or "
                 "cp437 (the files as\nshipped, code page 437 with CR LF line ends)",
                 "with --init-data: how the copies are written", OptionValue::Words, {"utf-8", "cp437"}});
    r.push_back({"--expect-data", "", "D,D", true, expectData,
                 "two sha256:... digests (at least 16 hex digits each), comma-separated",
                 "warn when the data files' digests are not these (the\nrecipe was rolled on other tables)",
                 "warn when the data files are not these", OptionValue::Number});
    r.push_back({"--expect-version", "", "V", true, nonEmpty<&CommandLine::expectVersion>, "",
                 "warn when this program's version is not V", "warn when this is another version",
                 OptionValue::Number});
    r.push_back({"--help", "-h", "", false, flag<&CommandLine::help>, "", "show this help and exit", "show the help",
                 OptionValue::None});
    r.push_back({"--version", "", "", false, flag<&CommandLine::version>, "", "show the version and exit",
                 "show the version", OptionValue::None});
    return r;
  }();
  return rules;
}

const OptionRule* findOption(const std::string& name) {
  for (const OptionRule& rule : options())
    if (name == rule.name || (!rule.alias.empty() && name == rule.alias)) return &rule;
  return nullptr;
}

// The help text of an option wrapped at blanks to the width of --help,
// each line after the first indented to the column the first starts in.
std::string helpLines(const std::string& lead, const std::string& help) {
  constexpr size_t kWidth = 80;
  constexpr size_t kColumn = 20;
  std::string out = lead.size() + 1 < kColumn ? lead + std::string(kColumn - lead.size(), ' ') : lead + " ";
  size_t lineStart = 0;
  size_t at = 0;
  while (at < help.size()) {
    const size_t end = help.find_first_of(" \n", at);
    const std::string word = help.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t column = out.size() - lineStart;
    if (column > kColumn && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(kColumn, ' ');
      lineStart = out.size() - kColumn;
    } else if (column > kColumn) {
      out += ' ';
    }
    out += word;
    if (end == std::string::npos) break;
    if (help[end] == '\n') {
      out += "\n" + std::string(kColumn, ' ');
      lineStart = out.size() - kColumn;
    }
    at = end + 1;
  }
  for (char& c : out)
    if (c == kFixedBlank) c = ' ';
  return out + "\n";
}

}  // namespace

namespace {

// Options that only mean something when inns are printed.
constexpr const char* kPrintOnly[] = {"--format", "--color", "--handout", "--wrap", "--out"};

}  // namespace

Result<CommandLine> parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine o;
  auto fail = [](const std::string& message) -> Result<CommandLine> { return Status::invalidArgument(message); };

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
    // A second list of choices would silently replace the first: say so.
    if (rule->name == "--then" && std::find(given.begin(), given.end(), rule->name) != given.end())
      return fail("option --then is given twice (list every choice in one --then, comma-separated)");
    if (!rule->takesValue && value) return fail("option " + name + " takes no value");
    if (rule->takesValue && !value && rule->valueOptional) {
      // The next argument is the value unless it is an option or empty.
      if (i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1][0] != '-')
        value = arguments[++i];
    } else if (rule->takesValue && !value) {
      if (i + 1 >= arguments.size()) return fail("option " + name + " needs a value");
      value = arguments[++i];
    }
    if (const Status applied = rule->apply(o, value.value_or(""), *rule); !applied.ok()) {
      const std::string bad = "bad value for " + name + ": '" + *value + "'";
      return fail(applied.message().empty() ? bad : bad + " (" + applied.message() + ")");
    }
    given.push_back(rule->name);
  }
  auto wasGiven = [&given](const char* name) {
    for (const std::string& g : given)
      if (g == name) return true;
    return false;
  };
  if (o.count != 1 && !o.print) return fail("option --count goes with --print");
  for (size_t i = 0; i < kSettingsTable.size(); ++i)
    if (o.anySetting[i] && !o.print)
      return fail("--" + std::string(kSettingsTable[i].key) +
                  " any goes with --print (each printed inn draws a value of its own)");
  if (o.draws && !o.seed) return fail("option --draws goes with --seed (it counts the draws from that seed)");
  for (const char* name : kPrintOnly)
    if (wasGiven(name) && !o.print) return fail(std::string("option ") + name + " goes with --print");
  if (o.checkData && o.print) return fail("options --check-data and --print do not go together");
  if (wasGiven("--color") && o.format != ExportFormat::Ansi)
    return fail("option --color goes with --format ansi (the other formats have no terminal colours)");
  if (wasGiven("--encoding") && !o.initData) return fail("option --encoding goes with --init-data");
  if (o.initData && (o.print || o.checkData || wasGiven("--data-dir")))
    return fail("option --init-data goes alone (it copies the installed data files, whatever --data-dir names)");
  if (o.frontMatter && (!o.print || o.format != ExportFormat::Markdown))
    return fail("option --front-matter goes with --print --format markdown");
  if (o.frontMatter && o.count != 1 && o.outDirectory.empty())
    return fail("option --front-matter heads a single inn; leave out --count, or give --out DIR for a note per inn");
  if (wasGiven("--save-to") && o.print) return fail("option --save-to goes with the menu screen, not --print");
  if (wasGiven("--save-dir") && o.print) return fail("option --save-dir goes with the menu screen, not --print");
  if (wasGiven("--save-dir") && wasGiven("--save-to"))
    return fail("options --save-to and --save-dir do not go together (S writes to one file or one note per inn)");
  // "-" names standard output to most programs; here it would make a
  // directory of that name.
  const std::pair<const char*, const std::string*> directories[] = {{"--out", &o.outDirectory},
                                                                    {"--save-dir", &o.saveDirectory}};
  for (const auto& [name, directory] : directories)
    if (wasGiven(name) && *directory == "-")
      return fail(std::string("option ") + name +
                  " names a directory, and \"-\" is not taken for one: without --out the inns go to standard "
                  "output; for a directory named -, write ./-");
  if (wasGiven("--handout") && wasGiven("--format"))
    return fail("options --handout and --format do not go together (a handout is an html page)");
  const ExportFormatRow& format = exportFormatRow(o.format);
  if (wasGiven("--grid-px") && (!o.print || !format.takesMapPixels))
    return fail("option --grid-px goes with --print --format " + formatsWhere(&ExportFormatRow::takesMapPixels));
  if (o.floor && (!o.print || !format.mapsOneFloor))
    return fail("option --floor goes with --print --format " + formatsWhere(&ExportFormatRow::mapsOneFloor));
  if (wasGiven("--map-style") && (!o.print || !format.takesMapStyle))
    return fail("option --map-style goes with --print --format " + formatsWhere(&ExportFormatRow::takesMapStyle));
  if (wasGiven("--no-grid") && (!o.print || !format.takesGridChoice))
    return fail("option --no-grid goes with --print --format " + formatsWhere(&ExportFormatRow::takesGridChoice));
  if (format.wholeFolder && o.outDirectory.empty())
    return fail("--format " + std::string(format.word) + " writes a folder; name the directory to put it in with --out DIR");
  if (o.count != 1 && format.oneInnPerFile && o.outDirectory.empty())
    return fail("--format " + std::string(format.word) + " writes one file per inn; with --count, write them with --out DIR");
  return o;
}

std::string usageText() {
  std::string text =
      "Usage: hostelry [OPTION]...\n"
      "Invents inns for fantasy role-playing games.\n"
      "\n"
      "Without --print the program shows its menu screen (an 80x25 terminal; on\n"
      "80x24 the bottom row shows only until the next key).\n"
      "\n";
  for (const OptionRule& rule : options())
    text += helpLines("  " + rule.name + (rule.metavar.empty() ? "" : " " + rule.metavar), rule.help);
  return text +
         "\n"
         "Data files: each of innname.txt and Menu.txt is read from the first place\n"
         "that has it: only --data-dir DIR when given, else only $HOSTELRY_DATA_DIR\n"
         "when set, else the current directory, $XDG_DATA_HOME/hostelry (default\n"
         "~/.local/share/hostelry), DIR/hostelry for each DIR of $XDG_DATA_DIRS\n"
         "(default /usr/local/share:/usr/share), share/hostelry beside the program's\n"
         "bin/ directory, and " +
         kDataInstallDirectory +
         ".\n"
         "They may be UTF-8 or code page 437, with LF, CR LF or CR line ends. A count\n"
         "line is a whole number from 0 to 32767 (0 draws the line after it; the\n"
         "checker warns of it).\n"
         "\n"
         "Exit status: 0 on success, 1 when a data file is missing or faulty (or\n"
         "--check-data found a problem) or output cannot be written, 2 for a bad\n"
         "command line or no terminal.\n";
}

std::vector<OptionSummary> optionSummaries() {
  std::vector<OptionSummary> out;
  for (const OptionRule& rule : options())
    out.push_back({rule.name, rule.alias, rule.brief, rule.value, rule.valueOptional, rule.words});
  return out;
}

}  // namespace hostelry
