// The page's address and the command-line options it stands for.
#include "app/page_address.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/text.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

// The address parts that name an option besides the settings' keys, which
// pageAddress writes between the draws and the choices.
constexpr std::string_view kSeedPart = "seed";
constexpr std::string_view kDrawsPart = "draws";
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

// The parts in the order pageAddress writes them.
std::vector<std::string> optionParts() {
  std::vector<std::string> parts = {std::string(kSeedPart), std::string(kDrawsPart)};
  for (const SettingRow& row : kSettingsTable) parts.emplace_back(row.key);
  parts.emplace_back(kThenPart);
  return parts;
}

std::string partNames() {
  std::string names;
  for (const std::string& part : optionParts()) names += part + ", ";
  return names + std::string(kDataPart);
}

// A text for the notice: control characters and malformed UTF-8 as "?",
// cut to kMostNoticeCharacters characters (the last an ellipsis when cut).
std::string noticeText(std::string_view text) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < text.size();) {
    if (characters + 1 == kMostNoticeCharacters && i < text.size()) {
      // Room for one more: the last character, or the mark that more followed.
      const Utf8Char c = decodeUtf8(text.substr(i));
      if (i + std::max<size_t>(c.length, 1) < text.size()) {
        out += "\xE2\x80\xA6";
        return out;
      }
    }
    const Utf8Char c = decodeUtf8(text.substr(i));
    const bool control = c.length == 0 || c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0);
    if (control)
      out += '?';
    else
      out.append(text.substr(i, c.length));
    i += c.length == 0 ? 1 : c.length;
    ++characters;
  }
  return out;
}

}  // namespace

std::string pageAddress(const Recipe& recipe, bool ownData) {
  if (!fitsChoiceList(recipe) || recipe.countIndex != 1) return {};
  const InnSettings& s = recipe.settings;
  std::string address = std::string(kSeedPart) + "=" + std::to_string(recipe.seed);
  if (recipe.draws != kStartUpDraws) address += "&" + std::string(kDrawsPart) + "=" + std::to_string(recipe.draws);
  for (const SettingRow& row : kSettingsTable)
    address += "&" + std::string(row.key) + "=" + settingWord(row, s.*row.field);
  // Choice names are letters, digits, "-", "*", "=" and ",": none needs
  // escaping, and a part is split at its first "=" only.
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
      if (value == kOwnData)
        parsed.ownData = true;
      else
        parsed.leftOut.push_back({std::string(part), "only data=own is understood"});
      continue;
    }
    bool known = false;
    for (const std::string& option : optionParts()) known = known || name == option;
    if (!known) {
      parsed.leftOut.push_back({std::string(part), "the parts of a recipe are " + partNames()});
      continue;
    }
    parsed.arguments.push_back("--" + name);
    parsed.arguments.push_back(value);
    parsed.parts.emplace_back(part);
  }
  return parsed;
}

PageStart readPageAddress(std::string_view fragment) {
  PageStart start;
  ParsedPageAddress parsed = parsePageAddress(fragment);
  start.ownData = parsed.ownData;
  // Each option on its own: a value the command line refuses is left out.
  std::vector<std::string> kept;
  std::vector<std::string> keptParts;
  for (size_t i = 0; i + 1 < parsed.arguments.size(); i += 2) {
    const std::string& raw = parsed.parts[i / 2];
    const Result<CommandLine> alone =
        parseCommandLine({parsed.arguments[i], parsed.arguments[i + 1], "--seed", "0"});
    if (!alone.ok()) {
      parsed.leftOut.push_back({raw, alone.status().message()});
      continue;
    }
    kept.push_back(parsed.arguments[i]);
    kept.push_back(parsed.arguments[i + 1]);
    keptParts.push_back(raw);
  }
  // Together: a part that needs another the address lacks (draws without a
  // seed) is left out, the last such first.
  Result<CommandLine> together = parseCommandLine(kept);
  while (!together.ok() && !kept.empty()) {
    const std::string error = together.status().message();
    size_t drop = kept.size() - 2;
    for (size_t i = kept.size(); i >= 2; i -= 2) {
      std::vector<std::string> without = kept;
      without.erase(without.begin() + static_cast<long>(i - 2), without.begin() + static_cast<long>(i));
      if (parseCommandLine(without).ok()) {
        drop = i - 2;
        break;
      }
    }
    parsed.leftOut.push_back({keptParts[drop / 2], error});
    kept.erase(kept.begin() + static_cast<long>(drop), kept.begin() + static_cast<long>(drop + 2));
    keptParts.erase(keptParts.begin() + static_cast<long>(drop / 2));
    together = parseCommandLine(kept);
  }
  // No parts at all is always a good command line, so this holds a value.
  if (together.ok()) start.options = *together;

  if (!parsed.leftOut.empty()) {
    // The first few are named; a long list of them would bury the page.
    const size_t shown = std::min(parsed.leftOut.size(), kMostPartsNamed);
    std::vector<std::string> parts;
    for (size_t i = 0; i < shown; ++i)
      parts.push_back("'" + noticeText(parsed.leftOut[i].part) + "' (" + noticeText(parsed.leftOut[i].why) + ")");
    if (parsed.leftOut.size() > shown) parts.push_back(std::to_string(parsed.leftOut.size() - shown) + " more");
    const std::string named = listOfWords(parts, "and");
    start.notice = (parsed.leftOut.size() == 1 ? "The address part " : "The address parts ") + named +
                   (parsed.leftOut.size() == 1 ? " was" : " were") + " left out; the rest of the recipe was used.";
  }
  return start;
}

}  // namespace hostelry
