// Fuzz target: the web page's address, as the page reads it when it opens.
//
// The whole input is read as an address ("seed=42&then=layout"). Its values
// are decoded as a second, plainer reader here decodes them (split at "&",
// "%2c" and "%2C" alike, "+" a blank, blanks trimmed, names in any case, a
// later part of a name in place of an earlier one, an address escaped whole
// read once decoded); an accepted recipe's address (pageAddress) must read
// back to the same recipe; values written back with every byte escaped read
// back as they were. readPageAddress must stay within the page's bounds: no
// more choices than kMostPageChoices, no draws past kMostPageDraws, a notice
// of one line without control characters, and a time in proportion to the
// input: tests/fuzz/run gives this target a one-second limit per input over
// inputs past the longest address the page reads, so a reading that grows
// faster than the number of parts is a finding (a hang).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/page_address.h"
#include "inn/recipe.h"
#include "command_line_recipe.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;
using hostelry::fuzz::recipeOf;
using hostelry::fuzz::sameRecipe;

namespace {

constexpr const char* kAddressOptions[] = {"seed", "draws", "class", "size", "locality", "time", "then"};

bool isAddressOption(const std::string& name) {
  for (const char* option : kAddressOptions)
    if (name == option) return true;
  return false;
}

// Percent-decoding as a browser's URLSearchParams does it, written apart
// from the program's: "+" is a blank (when asked), "%" and two hex digits
// of either case a byte, anything else itself.
std::string referenceDecoded(const std::string& text, bool plus = true) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%' && text.size() - i >= 3 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += text[i] == '+' && plus ? ' ' : text[i];
      ++i;
    }
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// The values the address reader gives are those this reader gives.
void checkAddressValues(const std::string& input) {
  const ParsedPageAddress page = parsePageAddress(input);
  std::string rest = !input.empty() && (input[0] == '#' || input[0] == '?') ? input.substr(1) : input;
  if (rest.find('=') == std::string::npos) {
    const std::string whole = referenceDecoded(rest, false);
    if (whole.find('=') != std::string::npos) rest = whole;
  }
  std::vector<std::pair<std::string, std::string>> expected;
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('&', start), rest.size());
    const std::string part = rest.substr(start, end - start);
    start = end + 1;
    if (trimmed(part).empty()) continue;
    const size_t eq = part.find('=');
    const std::string name = lower(trimmed(referenceDecoded(part.substr(0, eq))));
    if (!isAddressOption(name)) continue;
    std::string value = eq == std::string::npos ? std::string() : trimmed(referenceDecoded(part.substr(eq + 1)));
    if (name == "then") {
      std::string list;
      size_t from = 0;
      while (true) {
        const size_t comma = value.find(',', from);
        list += trimmed(value.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        list += ',';
        from = comma + 1;
      }
      value = list;
    }
    // The later part of a name stands where it stands; the earlier goes.
    expected.erase(std::remove_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == name; }),
                   expected.end());
    expected.emplace_back(name, value);
  }
  std::vector<std::string> arguments;
  for (const auto& [name, value] : expected) {
    arguments.push_back("--" + name);
    arguments.push_back(value);
  }
  if (page.arguments != arguments) finding("the address reader decodes a value otherwise than expected: " + input);
}

// Values written as an address, every byte escaped (hex digits upper or
// lower case, a blank sometimes as "+"), read back whole.
void checkEscapedAddress(const std::vector<std::string>& values) {
  static const char* kUpper = "0123456789ABCDEF";
  static const char* kLower = "0123456789abcdef";
  std::string address;
  std::vector<std::string> expected;
  for (size_t i = 0; i < values.size() && i < std::size(kAddressOptions); ++i) {
    const char* name = kAddressOptions[i];
    const std::string value = trimmed(values[i]);
    if (name == std::string("then") && value.find(',') != std::string::npos) continue;  // its blanks go too
    if (!address.empty()) address += "&";
    address += std::string(name) + "=";
    for (size_t j = 0; j < value.size(); ++j) {
      const auto byte = static_cast<unsigned char>(value[j]);
      const char* hex = (i + j) % 2 ? kLower : kUpper;
      if (byte == ' ' && (i + j) % 3 == 0)
        address += '+';
      else
        address += std::string("%") + hex[byte >> 4] + hex[byte & 15];
    }
    expected.push_back(std::string("--") + name);
    expected.push_back(value);
  }
  const ParsedPageAddress page = parsePageAddress(address);
  if (page.arguments != expected || !page.leftOut.empty())
    finding("an address of escaped values reads back otherwise: " + address);
}

// The page opens what an address asks within its bounds, and the address
// it writes for that inn opens the same recipe.
void checkPageStart(const std::string& input) {
  const PageStart start = readPageAddress(input);
  if (start.notice.find('\n') != std::string::npos || start.notice.find('\0') != std::string::npos)
    finding("the address notice holds a control character");
  for (unsigned char c : start.notice)
    if (c < 0x20 || c == 0x7f) finding("the address notice holds a control character");
  if (start.notice.size() > 2000) finding("the address notice is longer than a few parts");
  if (start.options.then.size() > kMostPageChoices) finding("more choices than the page replays were kept");
  if (start.options.draws && !start.options.seed) finding("draws were kept without a seed");
  if (start.options.draws > kMostPageDraws) finding("draws past the page's bound were kept");
  if (input.size() > kMostAddressBytes && (start.options.seed || start.notice.empty()))
    finding("an address past the longest was read");
  const Recipe recipe = recipeOf(start.options);
  const std::string address = pageAddress(recipe, start.ownData);
  if (address.empty()) finding("the page wrote no address for a recipe it opened: " + input);
  const PageStart back = readPageAddress(address);
  if (!back.notice.empty()) finding("the page's own address has a notice: " + back.notice + ": " + address);
  if (!sameRecipe(recipe, back.options) || back.ownData != start.ownData)
    finding("the page address of a recipe reads back as another recipe: " + address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  try {
    checkPageStart(input);
    if (input.size() <= kMostAddressBytes) checkAddressValues(input);
    // The input's NUL-separated pieces as values of an escaped address.
    std::vector<std::string> values;
    size_t start = 0;
    while (size && values.size() < std::size(kAddressOptions)) {
      const size_t end = input.find('\0', start);
      values.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    checkEscapedAddress(values);
  } catch (...) {
    finding("the address reader threw");
  }
  return 0;
}
