// The table of the four settings: class, size, locality and time of day.
//
// Each row is one setting the menu steps and the command line names: its
// key (the option --KEY, the page address's KEY= and the word a recipe
// writes), the field of InnSettings it sets, the words and numbers of its
// values, its range, its start-up value, and the menu's label for each
// value with the help text the pane shows while the item is highlighted.
// The command line's values and errors, --help, the recipe's command, the
// page's address, the exports' settings words and the menu all read these
// rows; a new setting value is a new word, name and label in its row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inn/menu_items.h"
#include "inn/settings.h"

namespace hostelry {

// What stands between the parts of a line of settings or choices in words,
// "Middle class · Large" or "seed 42 · layout, food": " · " in code page 437.
inline constexpr const char* kWordsSeparator = " \xFA ";

// What the pane shows above the help of every setting.
inline constexpr const char* kSettingPrefix = "^#E(Changing these options regenerates the Inn)#Z^^";

struct SettingRow {
  std::string_view key;       // "class": --class, class=, and its recipe word
  std::string_view metavar;   // "C": what --help calls the value
  std::string_view brief;     // "inn class": what the completions call it
  std::string_view jsonKey;   // "innClass": its number's key in the json format
  Choice item;                // the menu item that steps it
  int16_t InnSettings::*field;
  std::optional<int16_t> SettingOverrides::*override;
  int16_t first;              // the range: stepping wraps from last to first
  int16_t last;
  int16_t startValue;         // the value a run starts with; 0: start-up draws it
  // Indexed by value (entries below first unused):
  std::span<const std::string_view> words;   // the command line's words ("very-large")
  std::span<const std::string_view> names;   // the names exports write ("Very large")
  std::span<const std::string_view> labels;  // the menu's labels, markup allowed
  std::string_view help;      // the pane's text after kSettingPrefix
  bool namesToo;              // the names, in any letter case, are words too
};

namespace setting_values {

inline constexpr std::array<std::string_view, 4> kClassWords = {"", "low", "middle", "high"};
inline constexpr std::array<std::string_view, 5> kSizeWords = {"", "small", "medium", "large", "very-large"};
inline constexpr const auto& kLocalityWords = kColumn<kLocalities, &LocalityRow::word>;
inline constexpr const auto& kTimeWords = kColumn<kTimesOfDay, &TimeOfDayRow::word>;
inline constexpr const auto& kLocalityLabels = kColumn<kLocalities, &LocalityRow::label>;

inline constexpr std::string_view kClassHelp =
    "^Low Class --> Middle Class --> High Class"
    "^^#FMost country inns will be Low Class. Only the larger towns and cities will have a High Class Inn.#Z";

inline constexpr std::string_view kSizeHelp =
    "^Small --> Medium --> Large --> Very Large"
    "^^#FSmall Inns are generally merely taverns and eateries without sleeping accomodations;"
    " the larger inns are more likely to have other patrons and rooms for rent.#Z";

inline constexpr std::string_view kLocalityHelp = madeText<LocalityHelp>();

inline constexpr std::string_view kTimeHelp = madeText<TimeOfDayHelp>();

}  // namespace setting_values

// In menu order, which is also the order of the command line's options, the
// recipe's command and the page's address.
inline constexpr auto kSettingsTable = std::to_array<SettingRow>({
    {"class", "C", "inn class", "innClass", kInnClassChoice, &InnSettings::innClass, &SettingOverrides::innClass, 1,
     static_cast<int16_t>(innClassNames.size() - 1), 0,
     setting_values::kClassWords, innClassNames, innClassNames, setting_values::kClassHelp, false},
    {"size", "S", "inn size", "innSize", kInnSizeChoice, &InnSettings::innSize, &SettingOverrides::innSize, 1,
     static_cast<int16_t>(innSizeNames.size() - 1), 0,
     setting_values::kSizeWords, innSizeNames, innSizeNames, setting_values::kSizeHelp, false},
    {"locality", "L", "locality", "locality", kLocalityChoice, &InnSettings::locality, &SettingOverrides::locality, 0,
     static_cast<int16_t>(kLocalities.size() - 1), 2,
     setting_values::kLocalityWords, localityNames, setting_values::kLocalityLabels,
     setting_values::kLocalityHelp, true},
    {"time", "T", "time of day", "timeOfDay", kTimeOfDayChoice, &InnSettings::timeOfDay, &SettingOverrides::timeOfDay, 1,
     static_cast<int16_t>(kTimesOfDay.size() - 1), 5,
     setting_values::kTimeWords, timeOfDayNames, timeOfDayNames, setting_values::kTimeHelp, false},
});

inline constexpr const SettingRow& kClassSetting = kSettingsTable[0];
inline constexpr const SettingRow& kSizeSetting = kSettingsTable[1];
inline constexpr const SettingRow& kLocalitySetting = kSettingsTable[2];
inline constexpr const SettingRow& kTimeSetting = kSettingsTable[3];

// The row whose key is the word, or null.
const SettingRow* findSetting(std::string_view key);

// A value named on the command line: a word (any letter case) or its number.
std::optional<int16_t> parseSettingValue(const SettingRow& row, const std::string& value);

// The word that names a value on the command line ("very-large").
std::string settingWord(const SettingRow& row, int value);
// The name exports write for it ("Very large").
std::string settingName(const SettingRow& row, int value);

// The words of the values in order, for help and completion.
std::vector<std::string> settingWords(const SettingRow& row);
// What a value may be, for an error: "low, middle, high or 1..3".
std::string settingValuesText(const SettingRow& row);

// Steps the setting to its next value, wrapping from the last to the first.
void stepSetting(InnSettings& settings, const SettingRow& row);

}  // namespace hostelry
