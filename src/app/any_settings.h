// Settings of their own for each inn of a run: --class any, --size any,
// --locality any, --time any.
//
// A setting given as "any" takes, for each inn of a --print run, a value
// drawn over all its values (High class included, which New Inn never
// starts with). The draws come from a stream of their own, never from the
// inns' dice: a SeededRandom seeded, for inn K of a run from seed S, with
// the first four bytes (big-endian) of the SHA-256 of the text "hostelry
// any settings S K", one draw per "any" setting in the settings table's
// order (class, size, locality, time). So the same command gives the same
// settings for every inn, the inns' own draws are those of a run without
// "any", and each inn's recipe names the value it was given as a plain
// setting (--class high), which rolls it again on its own.
#pragma once

#include <array>
#include <cstdint>

#include "inn/settings.h"
#include "inn/settings_table.h"

namespace hostelry {

// Which settings were given as "any", in the settings table's order.
using AnySettings = std::array<bool, kSettingsTable.size()>;

// Whether any setting was given as "any".
bool anyIsGiven(const AnySettings& any);

// The seed of inn K's stream in a run from this seed.
uint32_t anySettingsSeed(uint32_t seed, long index);

// The settings of inn K: the given ones as they are, each "any" one drawn.
SettingOverrides settingsForInn(const SettingOverrides& given, const AnySettings& any, uint32_t seed, long index);

// The settings with those the overrides give put in.
InnSettings settingsWith(InnSettings settings, const SettingOverrides& overrides);

}  // namespace hostelry
