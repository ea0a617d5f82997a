// The tables of settings, sections and choices: each row complete and
// consistent with the others, and every word a row lists read back as the
// value it names, so a value added to one row works everywhere.
#include <set>

#include <gtest/gtest.h>

#include "inn/choices_table.h"
#include "inn/recipe.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {
namespace {

TEST(SettingsTable, EveryValueHasAWordANameAndALabelThatReadBack) {
  for (const SettingRow& row : kSettingsTable) {
    SCOPED_TRACE(std::string(row.key));
    const size_t values = static_cast<size_t>(row.last) + 1;
    ASSERT_EQ(row.words.size(), values);
    ASSERT_EQ(row.names.size(), values);
    ASSERT_EQ(row.labels.size(), values);
    std::set<std::string> seen;
    for (int v = row.first; v <= row.last; ++v) {
      const std::string word = settingWord(row, v);
      EXPECT_FALSE(word.empty()) << v;
      EXPECT_TRUE(seen.insert(word).second) << word;
      EXPECT_EQ(parseSettingValue(row, word), v) << word;
      EXPECT_EQ(parseSettingValue(row, upperCase(word)), v) << word;
      EXPECT_EQ(parseSettingValue(row, std::to_string(v)), v);
      EXPECT_FALSE(row.names[static_cast<size_t>(v)].empty());
      EXPECT_FALSE(row.labels[static_cast<size_t>(v)].empty());
    }
    EXPECT_EQ(parseSettingValue(row, std::to_string(row.first - 1)), std::nullopt);
    EXPECT_EQ(parseSettingValue(row, std::to_string(row.last + 1)), std::nullopt);
    EXPECT_EQ(parseSettingValue(row, ""), std::nullopt);
    EXPECT_EQ(findSetting(row.key), &row);
    if (row.startValue != 0) {
      EXPECT_TRUE(row.startValue >= row.first && row.startValue <= row.last);
    }
  }
}

TEST(SettingsTable, ReadsTheWordsUsersTypeAndSaysWhatIsValid) {
  struct Case { const SettingRow& row; const char* value; std::optional<int16_t> expected; };
  for (const Case& c : {Case{kLocalitySetting, "no locale", 0}, Case{kLocalitySetting, "No-Locale", 0},
                        Case{kLocalitySetting, "0", 0}, Case{kClassSetting, "low class", std::nullopt},
                        Case{kSizeSetting, "Medium sized", std::nullopt}, Case{kSizeSetting, "very-large", 4},
                        Case{kTimeSetting, "+7", std::nullopt}, Case{kTimeSetting, " vespers", std::nullopt}})
    EXPECT_EQ(parseSettingValue(c.row, c.value), c.expected) << c.row.key << " " << c.value;
  EXPECT_EQ(settingValuesText(kClassSetting), "low, middle, high or 1..3");
  EXPECT_EQ(settingValuesText(kLocalitySetting),
            "no-locale, volokon, kaledia, greycloak, allacia, vallachai, tarkhe, farhaven, drekmir or 0..8");
}

// The option's help made from the localities' and the times' rows: names
// padded to one column, the cultures and the hours in the help colour, the
// times in the help's own order.
TEST(SettingsTable, HelpMadeFromTheRowsIsTheOptionsText) {
  EXPECT_EQ(kLocalitySetting.help,
            "No locality #F('D&D' setting)#Z^Volokon     #F(Teutonic)#Z^"
            "Kaledia     #F(Anglic)#Z^Greycloak   #F(Anglic)#Z^Allacia     #F(Gothic)#Z^"
            "Vallachai   #F(Frankish)#Z^Tarkhe      #F(Gaelic)#Z^"
            "Farhaven    #F(Saxon)#Z^Drekmir     #F(Saxon)#Z");
  EXPECT_EQ(kTimeSetting.help,
            "Prime    #F(Dawn)#Z^Tierce   #F(Midmorning, a slow period)#Z"
            "^Nones    #F(Noon)#Z^Sext     #F(Afternoon)#Z"
            "^Vespers  #F(Sunset, the busiest time)#Z^Compline #F(Evening)#Z"
            "^Matins   #F(Late Night, good luck getting a room)#Z");
}

TEST(SettingsTable, SteppingVisitsEveryValueAndWrapsToTheFirst) {
  for (const SettingRow& row : kSettingsTable) {
    InnSettings settings;
    settings.*row.field = row.first;
    for (int v = row.first + 1; v <= row.last; ++v) {
      stepSetting(settings, row);
      EXPECT_EQ(settings.*row.field, v) << row.key;
    }
    const InnSettings before = settings;
    stepSetting(settings, row);
    EXPECT_EQ(settings.*row.field, row.first) << row.key;
    settings.*row.field = before.*row.field;
    EXPECT_EQ(settings, before) << row.key << " stepped another setting";
  }
}

TEST(ChoicesTable, EveryChoiceReadsBackAndActsOnWhatItsRowNames) {
  std::set<std::string_view> names;
  std::set<int> items;
  std::set<int> setItems;
  for (const ChoiceRow& row : kChoicesTable) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_TRUE(names.insert(row.name).second);
    EXPECT_NE(row.choice, kUnusedItem);
    EXPECT_NE(row.choice, kQuitItem);
    EXPECT_EQ(findChoiceNamed(upperCase(std::string(row.name))), &row);
    EXPECT_NE(validChoicesText().find(row.name), std::string::npos);
    const bool setsOne = row.action == ChoiceAction::SetSetting;
    EXPECT_EQ(row.setting != nullptr, row.action == ChoiceAction::StepSetting || setsOne);
    if (row.setting) {
      EXPECT_EQ(row.setting->item, row.choice);
    }
    if (setsOne) {
      // A direct setting: one choice per value, each named by its word, none repeated.
      EXPECT_TRUE(setItems.insert(row.choice).second);
      EXPECT_FALSE(row.repeats);
      for (int v = row.setting->first; v <= row.setting->last; ++v) {
        const int16_t choice = directSettingChoice(row.choice, v);
        EXPECT_EQ(findChoice(choice), &row) << v;
        EXPECT_EQ(choiceName(choice), std::string(row.name) + settingWord(*row.setting, v));
        const Result<std::vector<int16_t>> alone = parseChoiceList(choiceName(choice));
        ASSERT_TRUE(alone.ok()) << alone.status().message();
        EXPECT_EQ(*alone, std::vector<int16_t>{choice});
        EXPECT_NE(parseChoiceList(choiceName(choice) + "*2").status().message(), "");
      }
      EXPECT_EQ(findChoice(directSettingChoice(row.choice, row.setting->last + 1)), nullptr);
      continue;
    }
    EXPECT_TRUE(items.insert(row.choice).second);
    EXPECT_EQ(choiceName(row.choice), row.name);
    const Result<std::vector<int16_t>> list = parseChoiceList(std::string(row.name) + "*2");
    ASSERT_TRUE(list.ok()) << list.status().message();
    EXPECT_EQ(*list, (std::vector<int16_t>{row.choice, row.choice}));
  }
  // Every section and every setting is rolled again or stepped by its own choice.
  for (const SectionRow& section : kSections) {
    const ChoiceRow* row = findChoiceNamed(section.name);
    ASSERT_NE(row, nullptr) << section.name;
    EXPECT_EQ(row->choice, section.item);
    EXPECT_EQ(row->action, ChoiceAction::RollSection);
  }
  for (const SettingRow& setting : kSettingsTable) {
    const ChoiceRow* row = findChoiceNamed(setting.key);
    ASSERT_NE(row, nullptr) << setting.key;
    EXPECT_EQ(row->setting, &setting);
    const ChoiceRow* set = findChoiceNamed(std::string(setting.key) + "=");
    ASSERT_NE(set, nullptr) << setting.key;
    EXPECT_EQ(set->setting, &setting);
  }
  EXPECT_FALSE(isInnChoice(kQuitItem));
  EXPECT_FALSE(isInnChoice(0));
}

TEST(SectionsTable, ShowsEachTextOfTheInnOnceInMenuOrder) {
  InnText text;
  text.entranceText = "E";
  text.patronsText = "P";
  text.greetingText = "G";
  text.layoutText = "L";
  text.foodText = "F";
  text.lodgingText = "R";
  text.gossipText = "S";
  std::string all;
  int item = 0;
  for (const SectionRow& section : kSections) {
    EXPECT_GT(section.item, item) << section.name;
    item = section.item;
    all += sectionText(section, text);
  }
  EXPECT_EQ(all, "EPGLFRS");
}

TEST(SectionsTable, EachSectionIsRolledAgainByItsStepsAndNamesItsTextsForJson) {
  std::set<std::string_view> keys;
  for (const SectionRow& section : kSections) {
    EXPECT_EQ(findSection(section.item), &section);
    EXPECT_EQ(findSectionNamed(section.name), &section);
    EXPECT_NE(section.steps[0], InnStep::None) << section.name;
    EXPECT_FALSE(section.help.empty()) << section.name;
    EXPECT_EQ(findChoice(section.item)->help, section.help);
    for (const SectionField& field : section.fields)
      if (field.text) {
        EXPECT_TRUE(keys.insert(field.jsonKey).second) << field.jsonKey;
      }
  }
  EXPECT_EQ(keys.size(), 7u);  // every text of the inn but its name
  EXPECT_EQ(findSection(kInnClassChoice), nullptr);
}

}  // namespace
}  // namespace hostelry
