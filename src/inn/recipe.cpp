// Choice names, choice lists and the command of a recipe.
#include "inn/recipe.h"

#include <array>
#include <utility>

#include "base/cp437.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

constexpr std::string_view kShellSafe =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@%+=:,./-";

}  // namespace

const ChoiceRow* findChoice(int choice) {
  if (choice >= kDirectSettingFactor) {
    const int item = choice / kDirectSettingFactor;
    const int value = choice % kDirectSettingFactor;
    for (const ChoiceRow& row : kChoicesTable)
      if (row.action == ChoiceAction::SetSetting && row.choice == item && value >= row.setting->first &&
          value <= row.setting->last)
        return &row;
    return nullptr;
  }
  for (const ChoiceRow& row : kChoicesTable)
    if (row.choice == choice && row.action != ChoiceAction::SetSetting) return &row;
  return nullptr;
}

const ChoiceRow* findChoiceNamed(std::string_view name) {
  const std::string lower = lowerCase(std::string(name));
  for (const ChoiceRow& row : kChoicesTable)
    if (lower == row.name) return &row;
  return nullptr;
}

int16_t directSettingChoice(int item, int value) {
  return static_cast<int16_t>(item * kDirectSettingFactor + value);
}

std::optional<int16_t> directSettingValue(int choice) {
  const ChoiceRow* row = findChoice(choice);
  if (!row || row->action != ChoiceAction::SetSetting) return std::nullopt;
  return static_cast<int16_t>(choice % kDirectSettingFactor);
}

std::string validChoicesText() {
  std::vector<std::string> repeated;
  std::vector<std::string> set;
  for (const ChoiceRow& row : kChoicesTable) {
    if (row.action == ChoiceAction::SetSetting)
      set.push_back(std::string(row.name) + std::string(row.setting->metavar));
    else
      repeated.emplace_back(row.name);
  }
  return "the choices are " + listOfWords(repeated, "and") + ", each also as NAME*K with K from 1 to " +
         std::to_string(kMostRepeats) + ", and " + listOfWords(set, "or") +
         " to set an option to a value as its option takes it";
}

std::vector<std::string> choiceNames() {
  std::vector<std::string> names;
  for (const ChoiceRow& row : kChoicesTable) names.emplace_back(row.name);
  return names;
}

bool isInnChoice(int choice) { return findChoice(choice) != nullptr; }

bool rollsNewInn(int choice) {
  const ChoiceRow* row = findChoice(choice);
  return row && row->action != ChoiceAction::RollSection;
}

int choiceItem(int choice) {
  const ChoiceRow* row = findChoice(choice);
  return row ? row->choice : choice;
}

std::string choiceName(int choice) {
  const ChoiceRow* row = findChoice(choice);
  if (!row) return {};
  if (row->action == ChoiceAction::SetSetting)
    return std::string(row->name) + settingWord(*row->setting, choice % kDirectSettingFactor);
  return std::string(row->name);
}

namespace {

// One entry of a list without its repeat: a name, or OPTION=VALUE. The error
// says what is wrong with it.
const ChoiceRow* parseEntry(std::string_view entry, int16_t& choice, std::string& error) {
  const size_t eq = entry.find('=');
  const std::string_view name = entry.substr(0, eq == std::string_view::npos ? eq : eq + 1);
  const ChoiceRow* row = findChoiceNamed(name);
  if (!row) {
    const std::string_view shown = entry.substr(0, eq);
    error = findChoiceNamed(shown) ? "'" + std::string(entry) + "' sets nothing; " + validChoicesText()
                                   : "unknown choice '" + std::string(shown) + "'; " + validChoicesText();
    return nullptr;
  }
  if (row->action != ChoiceAction::SetSetting) {
    choice = row->choice;
    return row;
  }
  const std::optional<int16_t> value = parseSettingValue(*row->setting, std::string(entry.substr(eq + 1)));
  if (!value) {
    error = "bad setting '" + std::string(entry) + "'; " + std::string(row->name) + " takes " +
            settingValuesText(*row->setting);
    return nullptr;
  }
  choice = directSettingChoice(row->choice, *value);
  return row;
}

}  // namespace

std::optional<int16_t> parseChoice(std::string_view name) {
  int16_t choice = 0;
  std::string error;
  if (!parseEntry(name, choice, error)) return std::nullopt;
  return choice;
}

Result<std::vector<int16_t>> parseChoiceList(std::string_view list) {
  std::vector<int16_t> choices;
  auto fail = [](const std::string& message) -> Result<std::vector<int16_t>> {
    return Status::invalidArgument(message);
  };
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    const std::string_view entry = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const size_t star = entry.find('*');
    int16_t choice = 0;
    std::string error;
    const ChoiceRow* row = parseEntry(entry.substr(0, star), choice, error);
    if (!row) return fail(error);
    int64_t repeats = 1;
    if (star != std::string_view::npos) {
      if (!row->repeats)
        return fail("bad repeat '" + std::string(entry) + "'; a setting is made once (it rolls a new inn each time)");
      const std::string count(entry.substr(star + 1));
      const std::optional<int64_t> k = parseWholeNumber(count, 1, kMostRepeats);
      if (!k)
        return fail("bad repeat '" + std::string(entry) + "'; K in NAME*K runs from 1 to " +
                    std::to_string(kMostRepeats));
      repeats = *k;
    }
    if (choices.size() + static_cast<size_t>(repeats) > kMostChoices)
      return fail("more than " + std::to_string(kMostChoices) + " choices in all");
    choices.insert(choices.end(), static_cast<size_t>(repeats), choice);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return choices;
}

std::string choiceListText(const std::vector<int16_t>& choices, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < choices.size();) {
    size_t run = 1;
    // A direct setting is written once per choice: it takes no repeat.
    const ChoiceRow* row = findChoice(choices[i]);
    const size_t most = row && !row->repeats ? 1 : static_cast<size_t>(kMostRepeats);
    while (i + run < choices.size() && choices[i + run] == choices[i] && run < most) ++run;
    if (!out.empty()) out += separator;
    out += choiceName(choices[i]);
    if (run > 1) out += "*" + std::to_string(run);
    i += run;
  }
  return out;
}

bool canStartAfresh(uint64_t draws) { return draws >= kStartUpDraws && draws <= kMostDraws; }

Recipe freshRecipe(const Recipe& before, uint64_t draws, const InnSettings& settings) {
  // Everything that is not about where the inn began stays (the seed, the
  // data directory, what rolled it): copied without the choices.
  Recipe fresh;
  fresh.seed = before.seed;
  fresh.dataDirectory = before.dataDirectory;
  fresh.version = before.version;
  fresh.innNamesFile = before.innNamesFile;
  fresh.menuFile = before.menuFile;
  fresh.expectData = before.expectData;
  fresh.draws = draws;
  fresh.settings = settings;
  return fresh;
}

std::vector<int16_t> allChoices(const Recipe& r) {
  std::vector<int16_t> all = r.choices;
  if (r.countIndex > 1) all.insert(all.end(), static_cast<size_t>(r.countIndex - 1), kNewInnChoice);
  return all;
}

bool fitsChoiceList(const Recipe& r) {
  return r.choices.size() + static_cast<size_t>(r.countIndex - 1) <= kMostChoices;
}

std::string recipeCommand(const Recipe& r) {
  const InnSettings& s = r.settings;
  const bool fits = fitsChoiceList(r);
  std::string command = fits ? "hostelry --seed " : "hostelry --print --seed ";
  command += std::to_string(r.seed);
  if (r.draws != kStartUpDraws) command += " --draws " + std::to_string(r.draws);
  for (const SettingRow& row : kSettingsTable)
    command += " --" + std::string(row.key) + " " + settingWord(row, s.*row.field);
  const std::vector<int16_t> then = fits ? allChoices(r) : r.choices;
  // A repeat's "*" is a shell pattern: such a list goes in quotes.
  if (!then.empty()) command += " --then " + shellQuoted(choiceListText(then));
  if (!fits) command += " --count " + std::to_string(r.countIndex);
  if (!r.dataDirectory.empty()) command += " --data-dir " + shellQuoted(r.dataDirectory);
  if (!r.expectData.empty()) command += " --expect-data " + shellQuoted(r.expectData);
  return command;
}

Text recipeSummary(const Recipe& r) {
  Text summary = "seed " + std::to_string(r.seed);
  if (r.draws != kStartUpDraws) summary += std::string(kWordsSeparator) + "draws " + std::to_string(r.draws);
  if (!r.choices.empty()) summary += kWordsSeparator + choiceListText(r.choices, ", ");
  return summary;
}

namespace {

// A control character (C0, DEL or C1): what a terminal may act on.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Whether every character of the word is well-formed UTF-8 and no control
// character, so that it may stand in a printed command as it is.
bool isPrintableUtf8(std::string_view word) {
  while (!word.empty()) {
    const Utf8Char c = decodeUtf8(word);
    if (c.length == 0 || isControl(c.codePoint)) return false;
    word.remove_prefix(c.length);
  }
  return true;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The word in ANSI-C quotes, $'...', which bash, zsh and ksh read: each byte
// of a control character or of a malformed sequence as \xNN, so the command
// holds nothing a terminal acts on and still names the same bytes.
std::string dollarQuoted(std::string_view word) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted = "$'";
  bool afterEscape = false;
  while (!word.empty()) {
    const Utf8Char c = decodeUtf8(word);
    if (c.length == 0 || isControl(c.codePoint)) {
      const size_t bytes = c.length == 0 ? 1 : c.length;
      for (size_t i = 0; i < bytes; ++i) {
        const auto b = static_cast<unsigned char>(word[i]);
        quoted += "\\x";
        quoted += kHex[b >> 4];
        quoted += kHex[b & 15];
      }
      word.remove_prefix(bytes);
      afterEscape = true;
      continue;
    }
    // A hex digit right after an escape starts a new quote, so that no
    // shell reads it as part of the escape.
    if (afterEscape && isHexDigit(word.front())) quoted += "'$'";
    afterEscape = false;
    if (word.front() == '\'' || word.front() == '\\') quoted += '\\';
    quoted.append(word.substr(0, c.length));
    word.remove_prefix(c.length);
  }
  return quoted + "'";
}

}  // namespace

std::string shellQuoted(std::string_view word) {
  if (!word.empty() && word.find_first_not_of(kShellSafe) == std::string_view::npos) return std::string(word);
  if (!isPrintableUtf8(word)) return dollarQuoted(word);
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

}  // namespace hostelry
