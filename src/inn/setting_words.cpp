// The words that name setting values on the command line and in exports.
#include "inn/setting_words.h"

#include <array>

#include "base/text.h"
#include "inn/settings.h"

namespace hostelry {

namespace {

constexpr std::array<const char*, 4> kClassWords = {"", "low", "middle", "high"};
constexpr std::array<const char*, 5> kSizeWords = {"", "small", "medium", "large", "very-large"};
constexpr std::array<const char*, 8> kTimeWords = {"",        "prime",    "tierce", "sext",
                                                   "nones",   "vespers",  "compline", "matins"};

template <size_t N>
std::optional<int16_t> parseWord(const std::string& value, const std::array<const char*, N>& words, int first) {
  const std::string lower = lowerCase(value);
  for (size_t i = static_cast<size_t>(first); i < N; ++i)
    if (lower == words[i]) return static_cast<int16_t>(i);
  if (auto n = parseWholeNumber(value, first, static_cast<int64_t>(N) - 1)) return static_cast<int16_t>(*n);
  return std::nullopt;
}

}  // namespace

std::string innClassOption(int innClass) { return kClassWords[static_cast<size_t>(innClass)]; }
std::string innSizeOption(int innSize) { return kSizeWords[static_cast<size_t>(innSize)]; }
std::string timeOfDayOption(int timeOfDay) { return kTimeWords[static_cast<size_t>(timeOfDay)]; }
std::string localityOption(int locality) {
  return locality == 0 ? "no-locale" : lowerCase(Text(localityNames[static_cast<size_t>(locality)]));
}

std::optional<int16_t> parseInnClass(const std::string& v) { return parseWord(v, kClassWords, 1); }
std::optional<int16_t> parseInnSize(const std::string& v) { return parseWord(v, kSizeWords, 1); }
std::optional<int16_t> parseTimeOfDay(const std::string& v) { return parseWord(v, kTimeWords, 1); }
std::optional<int16_t> parseLocality(const std::string& value) {
  const std::string lower = lowerCase(value);
  for (int i = 0; i < static_cast<int>(localityNames.size()); ++i)
    if (lower == localityOption(i) || lower == lowerCase(Text(localityNames[static_cast<size_t>(i)])))
      return static_cast<int16_t>(i);
  if (auto n = parseWholeNumber(value, 0, 8)) return static_cast<int16_t>(*n);
  return std::nullopt;
}

}  // namespace hostelry
