// The inn's settings and the fixed word tables.
//
// InnSettings are the four options the user steps on the menu; the word
// tables name their values and serve as data-file keys. The tables are
// constant for the whole run, so they are plain constant arrays indexed as
// the settings are (localityNames from 0, the others from 1; index 0 of a
// 1-based table is unused). A locality's and a time's words come from their
// rows (inn/localities.h, inn/times_of_day.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "inn/localities.h"
#include "inn/times_of_day.h"

namespace hostelry {

struct InnSettings {
  int16_t innClass = 1;   // 1..3, index into innClassNames
  int16_t innSize = 1;    // 1..4, index into innSizeNames
  int16_t locality = 2;   // 0..8, index into localityNames; 0: no particular locality
  int16_t timeOfDay = 5;  // 1..7, index into timeOfDayNames
  bool operator==(const InnSettings&) const = default;
};

// Settings the user fixed on the command line; each replaces the start-up value.
struct SettingOverrides {
  std::optional<int16_t> innClass;
  std::optional<int16_t> innSize;
  std::optional<int16_t> locality;
  std::optional<int16_t> timeOfDay;
};

// By locality, from the localities' rows: the names exports write and
// innname.txt's section keys.
inline constexpr const auto& localityNames = kColumn<kLocalities, &LocalityRow::name>;

inline constexpr std::array<std::string_view, 10> hairColourNames = {
    "", "platinum", "blonde", "sandy", "brown", "dark", "redgold", "auburn", "red", "grey"};

inline constexpr const auto& timeOfDayNames = kColumn<kTimesOfDay, &TimeOfDayRow::name>;

inline constexpr std::array<std::string_view, 4> innClassNames = {
    "", "Low class", "Middle class", "High class"};

inline constexpr std::array<std::string_view, 5> innSizeNames = {
    "", "Small", "Medium sized", "Large", "Very large"};

}  // namespace hostelry
