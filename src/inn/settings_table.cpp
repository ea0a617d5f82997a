// Reading, writing and stepping setting values through their rows.
#include "inn/settings_table.h"

#include "base/text.h"

namespace hostelry {

const SettingRow* findSetting(std::string_view key) {
  for (const SettingRow& row : kSettingsTable)
    if (row.key == key) return &row;
  return nullptr;
}

std::optional<int16_t> parseSettingValue(const SettingRow& row, const std::string& value) {
  const std::string lower = lowerCase(value);
  for (int i = row.first; i <= row.last; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (lower == row.words[at] || (row.namesToo && lower == lowerCase(Text(row.names[at]))))
      return static_cast<int16_t>(i);
  }
  if (auto n = parseWholeNumber(value, row.first, row.last)) return static_cast<int16_t>(*n);
  return std::nullopt;
}

std::string settingWord(const SettingRow& row, int value) { return std::string(row.words[static_cast<size_t>(value)]); }

std::string settingName(const SettingRow& row, int value) { return std::string(row.names[static_cast<size_t>(value)]); }

std::vector<std::string> settingWords(const SettingRow& row) {
  std::vector<std::string> words;
  for (int i = row.first; i <= row.last; ++i) words.push_back(settingWord(row, i));
  return words;
}

std::string settingValuesText(const SettingRow& row) {
  std::vector<std::string> words = settingWords(row);
  words.push_back(std::to_string(row.first) + ".." + std::to_string(row.last));
  return listOfWords(words, "or");
}

void stepSetting(InnSettings& settings, const SettingRow& row) {
  int16_t& value = settings.*row.field;
  value = static_cast<int16_t>(value + 1);
  if (value > row.last) value = row.first;
}

}  // namespace hostelry
