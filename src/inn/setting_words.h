// The words that name each setting value outside the menu.
//
// The command line reads a setting as a word (case-insensitive) or its
// number; the exports write the same words into the command that rolls an
// inn again, so that what one prints the other reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hostelry {

// What stands between the parts of a line of settings or choices in words,
// "Middle class · Large" or "seed 42 · layout, food": " · " in code page 437.
inline constexpr const char* kWordsSeparator = " \xFA ";

// A setting named on the command line: a word (case-insensitive) or its number.
std::optional<int16_t> parseInnClass(const std::string& value);
std::optional<int16_t> parseInnSize(const std::string& value);
std::optional<int16_t> parseLocality(const std::string& value);
std::optional<int16_t> parseTimeOfDay(const std::string& value);

// The words that name each setting value on the command line ("middle",
// "very-large", "no-locale", "vespers"), index as in the word tables.
std::string innClassOption(int innClass);
std::string innSizeOption(int innSize);
std::string localityOption(int locality);
std::string timeOfDayOption(int timeOfDay);

}  // namespace hostelry
