// Each inn's own settings for the settings given as "any".
#include "app/any_settings.h"

#include <string>

#include "base/random_source.h"
#include "base/sha256.h"

namespace hostelry {

namespace {

// What the stream's seed is the hash of, before the seed and the inn's number.
constexpr const char* kStreamName = "hostelry any settings";

}  // namespace

bool anyIsGiven(const AnySettings& any) {
  for (bool given : any)
    if (given) return true;
  return false;
}

uint32_t anySettingsSeed(uint32_t seed, long index) {
  Sha256 hash;
  // The blanks keep pairs apart: seed 1 with index 23 and seed 12 with index 3 would otherwise
  // hash the same text.
  hash.update(std::string(kStreamName) + " " + std::to_string(seed) + " " + std::to_string(index));
  const std::array<uint8_t, 32> bytes = hash.digest();
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

SettingOverrides settingsForInn(const SettingOverrides& given, const AnySettings& any, uint32_t seed, long index) {
  SettingOverrides settings = given;
  if (!anyIsGiven(any)) return settings;
  SeededRandom stream(anySettingsSeed(seed, index));
  stream.seedRandomFromClock();
  for (size_t i = 0; i < kSettingsTable.size(); ++i) {
    // A setting not given as "any" uses no draw, so the value a later one gets depends on which
    // earlier ones are "any".
    if (!any[i]) continue;
    const SettingRow& row = kSettingsTable[i];
    // Both ends count: first 1 and last 4 give a span of 4, and a draw of 0.6 gives 1 + int(2.4) =
    // 3. A draw must stay below 1 to keep within last.
    const int span = row.last - row.first + 1;
    settings.*row.override = static_cast<int16_t>(row.first + static_cast<int>(stream.randomUnit() * span));
  }
  return settings;
}

InnSettings settingsWith(InnSettings settings, const SettingOverrides& overrides) {
  // Tests whether a value is present, so an override of 0 still applies.
  for (const SettingRow& row : kSettingsTable)
    if (const std::optional<int16_t>& value = overrides.*row.override) settings.*row.field = *value;
  return settings;
}

}  // namespace hostelry
