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

// "%XX" escapes decoded, and "+" read as a blank unless told otherwise (an
// address escaped whole keeps its "+" for its parts' own decoding).
std::string percentDecoded(std::string_view text, bool plusIsBlank = true) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i] == '+' && plusIsBlank ? ' ' : text[i];
    }
  }
  return out;
}

// The blanks a pasted address picks up around its keys and values.
std::string_view trimmedBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A list of choices with the blanks around its commas taken out
// ("layout, food" is "layout,food").
std::string choicesWithoutBlanks(std::string_view list) {
  std::string out;
  while (true) {
    const size_t comma = list.find(',');
    out += trimmedBlanks(list.substr(0, comma));
    if (comma == std::string_view::npos) return out;
    out += ',';
    list.remove_prefix(comma + 1);
  }
}

bool isOptionPart(std::string_view name) {
  if (name == kSeedPart || name == kDrawsPart || name == kThenPart) return true;
  for (const SettingRow& row : kSettingsTable)
    if (name == row.key) return true;
  return false;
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
  if (recipe.choices.size() > kMostPageChoices || recipe.draws > kMostPageDraws || recipe.countIndex != 1) return {};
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
  if (!fragment.empty() && (fragment.front() == '#' || fragment.front() == '?')) fragment.remove_prefix(1);
  // A fragment escaped whole ("seed%3D42%26class%3Dhigh", as some mail and
  // chat programs pass a link on) holds no "=" of its own: it is read as
  // the address it stands for.
  std::string unescaped;
  if (fragment.find('=') == std::string_view::npos && fragment.find('%') != std::string_view::npos) {
    unescaped = percentDecoded(fragment, false);
    if (unescaped.find('=') != std::string::npos) fragment = unescaped;
  }
  // One pass over the parts; a later part of a name replaces the earlier
  // one (as a repeated option does on the command line), which the notice
  // names, so each name keeps the index of its part in `parts`.
  std::vector<std::string> names;
  std::vector<size_t> partOf;  // index in parsed.parts of each name's part
  while (!fragment.empty()) {
    const size_t end = fragment.find('&');
    const std::string_view part = fragment.substr(0, end);
    fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
    if (trimmedBlanks(part).empty()) continue;
    const size_t eq = part.find('=');
    const std::string name = asciiLower(trimmedBlanks(percentDecoded(part.substr(0, eq))));
    std::string value =
        eq == std::string_view::npos ? std::string() : std::string(trimmedBlanks(percentDecoded(part.substr(eq + 1))));
    if (name == kDataPart) {
      if (asciiLower(value) == kOwnData)
        parsed.ownData = true;
      else
        parsed.leftOut.push_back({std::string(part), "only data=own is understood"});
      continue;
    }
    if (!isOptionPart(name)) {
      parsed.leftOut.push_back({std::string(part), "the parts of a recipe are " + partNames()});
      continue;
    }
    if (name == kThenPart) value = choicesWithoutBlanks(value);
    const auto known = std::find(names.begin(), names.end(), name);
    if (known != names.end()) {
      const size_t earlier = partOf[static_cast<size_t>(known - names.begin())];
      parsed.leftOut.push_back({parsed.parts[earlier], name + " is given again later, as '" + std::string(part) +
                                                           "', which was used"});
      parsed.parts[earlier].clear();  // taken out below, in one sweep
      partOf[static_cast<size_t>(known - names.begin())] = parsed.parts.size();
    } else {
      names.push_back(name);
      partOf.push_back(parsed.parts.size());
    }
    parsed.parts.emplace_back(part);
    parsed.arguments.push_back("--" + name);
    parsed.arguments.push_back(std::move(value));
  }
  // The replaced parts out, the others in their order.
  size_t kept = 0;
  for (size_t i = 0; i < parsed.parts.size(); ++i) {
    if (parsed.parts[i].empty()) continue;
    if (i != kept) {
      parsed.parts[kept] = std::move(parsed.parts[i]);
      parsed.arguments[2 * kept] = std::move(parsed.arguments[2 * i]);
      parsed.arguments[2 * kept + 1] = std::move(parsed.arguments[2 * i + 1]);
    }
    ++kept;
  }
  parsed.parts.resize(kept);
  parsed.arguments.resize(2 * kept);
  return parsed;
}

PageStart readPageAddress(std::string_view fragment) {
  PageStart start;
  if (fragment.size() > kMostAddressBytes) {
    start.notice = "This address is " + std::to_string(fragment.size()) + " characters long; the page opens "
                   "addresses of up to " + std::to_string(kMostAddressBytes) + ", so a fresh inn was rolled.";
    return start;
  }
  ParsedPageAddress parsed = parsePageAddress(fragment);
  start.ownData = parsed.ownData;
  // Each option on its own (there is at most one of each name now): a value
  // the command line refuses is left out, and so are more choices than the
  // page replays before its first screen.
  std::vector<std::string> kept;
  std::vector<std::string> keptParts;
  bool hasSeed = false;
  for (size_t i = 0; i + 1 < parsed.arguments.size(); i += 2) {
    const std::string& raw = parsed.parts[i / 2];
    const Result<CommandLine> alone =
        parseCommandLine({parsed.arguments[i], parsed.arguments[i + 1], "--seed", "0"});
    if (!alone.ok()) {
      parsed.leftOut.push_back({raw, alone.status().message()});
      continue;
    }
    if (alone->then.size() > kMostPageChoices) {
      parsed.leftOut.push_back({raw, std::to_string(alone->then.size()) + " choices; a link opens at most " +
                                         std::to_string(kMostPageChoices) + " on this page"});
      continue;
    }
    if (alone->draws > kMostPageDraws) {
      parsed.leftOut.push_back({raw, "a link on this page starts from draw " + std::to_string(kMostPageDraws) +
                                         " at most"});
      continue;
    }
    hasSeed = hasSeed || parsed.arguments[i] == "--" + std::string(kSeedPart);
    kept.push_back(parsed.arguments[i]);
    kept.push_back(parsed.arguments[i + 1]);
    keptParts.push_back(raw);
  }
  // Together: the draws count from a seed, so draws without one go.
  for (size_t i = 0; i + 1 < kept.size() && !hasSeed; i += 2) {
    if (kept[i] != "--" + std::string(kDrawsPart)) continue;
    parsed.leftOut.push_back({keptParts[i / 2], "option --draws goes with --seed (it counts the draws from that seed)"});
    kept.erase(kept.begin() + static_cast<long>(i), kept.begin() + static_cast<long>(i + 2));
    keptParts.erase(keptParts.begin() + static_cast<long>(i / 2));
    break;
  }
  // The parts left are each accepted alone and fit together, so this holds
  // a value; no parts at all is a good command line too.
  const Result<CommandLine> together = parseCommandLine(kept);
  if (together.ok()) start.options = *together;

  std::vector<std::string> notes;
  if (!parsed.leftOut.empty()) {
    // The first few are named; a long list of them would bury the page.
    const size_t shown = std::min(parsed.leftOut.size(), kMostPartsNamed);
    std::vector<std::string> parts;
    for (size_t i = 0; i < shown; ++i)
      parts.push_back("'" + noticeText(parsed.leftOut[i].part) + "' (" + noticeText(parsed.leftOut[i].why) + ")");
    if (parsed.leftOut.size() > shown) parts.push_back(std::to_string(parsed.leftOut.size() - shown) + " more");
    const std::string named = listOfWords(parts, "and");
    notes.push_back((parsed.leftOut.size() == 1 ? "The address part " : "The address parts ") + named +
                    (parsed.leftOut.size() == 1 ? " was" : " were") + " left out; the rest of the recipe was used.");
  }
  // A link the page wrote names every setting: a seed without some of them
  // is most often a link cut short.
  if (start.options.seed) {
    std::vector<std::string> missing;
    for (const SettingRow& row : kSettingsTable)
      if (!(start.options.settings.*row.override)) missing.emplace_back(row.key);
    if (!missing.empty())
      notes.push_back("The address names no " + listOfWords(missing, "or") +
                      " (was the link cut short?): the program chose them as it does at start-up.");
  }
  for (const std::string& note : notes) start.notice += (start.notice.empty() ? "" : " ") + note;
  return start;
}

}  // namespace hostelry
