// Settings given as "any": each inn's own, from a stream of its own, over
// every value, the same for the same seed and inn.
#include "app/any_settings.h"

#include <gtest/gtest.h>

#include <set>

namespace hostelry {
namespace {

TEST(AnySettings, EachInnDrawsEveryValueOfItsOwnStreamAndKeepsTheGivenOnes) {
  AnySettings any{};
  any[0] = true;  // class
  any[2] = true;  // locality
  SettingOverrides given;
  given.innSize = 4;
  std::set<int16_t> classes, localities;
  for (long inn = 1; inn <= 60; ++inn) {
    const SettingOverrides drawn = settingsForInn(given, any, 7, inn);
    ASSERT_TRUE(drawn.innClass && drawn.locality) << inn;
    EXPECT_EQ(drawn.innSize, std::optional<int16_t>(4));
    EXPECT_FALSE(drawn.timeOfDay.has_value());
    classes.insert(*drawn.innClass);
    localities.insert(*drawn.locality);
    // The same seed and inn: the same settings.
    EXPECT_EQ(settingsForInn(given, any, 7, inn).locality, drawn.locality);
  }
  EXPECT_EQ(classes, (std::set<int16_t>{1, 2, 3}));
  EXPECT_EQ(localities.size(), 9u);
  EXPECT_EQ(*localities.begin(), 0);
  // The stream is named by the seed and the inn's number, and nothing else.
  EXPECT_NE(anySettingsSeed(7, 1), anySettingsSeed(7, 2));
  EXPECT_NE(anySettingsSeed(7, 1), anySettingsSeed(8, 1));
  EXPECT_EQ(anySettingsSeed(7, 1), anySettingsSeed(7, 1));
  // No "any": the given settings as they are.
  EXPECT_FALSE(settingsForInn(given, AnySettings{}, 7, 1).innClass.has_value());
  EXPECT_EQ(settingsWith(InnSettings{1, 1, 1, 1}, given).innSize, 4);
}

}  // namespace
}  // namespace hostelry
