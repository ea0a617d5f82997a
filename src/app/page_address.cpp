// The page's address and the command-line options it stands for.
#include "app/page_address.h"

#include <array>

#include "inn/settings_table.h"

namespace hostelry {

namespace {

// The address parts that name an option besides the settings' keys.
constexpr std::string_view kSeedPart = "seed";
constexpr std::string_view kThenPart = "then";
constexpr std::string_view kDataPart = "data";
constexpr std::string_view kOwnData = "own";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

}  // namespace

std::string pageAddress(const Recipe& recipe, bool ownData) {
  const InnSettings& s = recipe.settings;
  std::string address = std::string(kSeedPart) + "=" + std::to_string(recipe.seed);
  for (const SettingRow& row : kSettingsTable)
    address += "&" + std::string(row.key) + "=" + settingWord(row, s.*row.field);
  // Choice names are letters, digits, "-", "*" and ",": none needs escaping.
  if (!recipe.choices.empty()) address += "&" + std::string(kThenPart) + "=" + choiceListText(recipe.choices);
  if (ownData) address += "&" + std::string(kDataPart) + "=" + std::string(kOwnData);
  return address;
}

ParsedPageAddress parsePageAddress(std::string_view fragment) {
  ParsedPageAddress parsed;
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  while (!fragment.empty()) {
    const size_t end = fragment.find('&');
    const std::string_view part = fragment.substr(0, end);
    fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    const std::string name = percentDecoded(part.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : percentDecoded(part.substr(eq + 1));
    if (name == kDataPart) {
      if (value != kOwnData) {
        parsed.error = "data=" + value + " is not understood (only data=own)";
        return parsed;
      }
      parsed.ownData = true;
      continue;
    }
    if (name != kSeedPart && name != kThenPart && !findSetting(name)) {
      std::string parts(kSeedPart);
      for (const SettingRow& row : kSettingsTable) parts += ", " + std::string(row.key);
      parsed.error = "the address part '" + name + "' is not understood (" + parts + ", " + std::string(kThenPart) +
                     ", " + std::string(kDataPart) + ")";
      return parsed;
    }
    parsed.arguments.push_back("--" + name);
    parsed.arguments.push_back(value);
  }
  return parsed;
}

}  // namespace hostelry
