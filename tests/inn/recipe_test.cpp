// Recipes: reading and writing choice lists, and the command that rolls an
// inn alone, quoted for the shell.
#include "inn/recipe.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace hostelry {
namespace {

TEST(ChoiceList, ReadsNamesAndRepeatsInAnyCase) {
  const Result<std::vector<int16_t>> list = parseChoiceList("layout,FOOD,new-inn*3,Time*1");
  ASSERT_TRUE(list.ok()) << list.status().message();
  EXPECT_EQ(*list, (std::vector<int16_t>{2, 3, 11, 11, 11, 9}));
  const Result<std::vector<int16_t>> all =
      parseChoiceList("entrance,layout,food,lodging,gossip,class,size,locality,time,new-inn");
  ASSERT_TRUE(all.ok()) << all.status().message();
  EXPECT_EQ(*all, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
}

TEST(ChoiceList, RefusesWhatIsNotAChoiceAndSaysWhatIs) {
  struct Case { const char* list; const char* error; };
  for (const Case& c : {Case{"layout,quit", "unknown choice 'quit'; the choices are entrance, layout,"},
                        Case{"", "unknown choice ''"},
                        Case{"food,,food", "unknown choice ''"},
                        Case{" food", "unknown choice ' food'"},
                        Case{"food*0", "bad repeat 'food*0'; K in NAME*K runs from 1 to 1000000"},
                        Case{"food*1000001", "bad repeat 'food*1000001'"},
                        Case{"food*", "bad repeat 'food*'"},
                        Case{"food*-2", "bad repeat 'food*-2'"},
                        Case{"new-inn*1000000,food", "more than 1000000 choices in all"},
                        Case{"food*600000,layout*400001", "more than 1000000 choices in all"},
                        Case{"class=posh", "bad setting 'class=posh'; class= takes low, middle, high or 1..3"},
                        Case{"size=0", "bad setting 'size=0'; size= takes small, medium, large, very-large or 1..4"},
                        Case{"locality=", "bad setting 'locality='; locality= takes no-locale, volokon,"},
                        Case{"time=noon", "bad setting 'time=noon'; time= takes prime, tierce,"},
                        Case{"class=high*2", "bad repeat 'class=high*2'; a setting is made once"},
                        Case{"layout=3", "'layout=3' sets nothing; the choices are entrance,"},
                        Case{"colour=red", "unknown choice 'colour'"}}) {
    const Result<std::vector<int16_t>> list = parseChoiceList(c.list);
    EXPECT_FALSE(list.ok()) << c.list;
    EXPECT_TRUE(list.status().isInvalidArgument()) << c.list;
    EXPECT_EQ(list.status().message().rfind(c.error, 0), 0u) << c.list << ": " << list.status().message();
  }
  const Result<std::vector<int16_t>> full = parseChoiceList("new-inn*999999,food");
  ASSERT_TRUE(full.ok()) << full.status().message();
  EXPECT_EQ(full->size(), kMostChoices);
}

TEST(ChoiceList, DirectSettingsTakeWordsOrNumbersAndAreWrittenAsWords) {
  struct Case { const char* entry; int option; int value; const char* written; };
  for (const Case& c : {Case{"class=high", kInnClassChoice, 3, "class=high"},
                        Case{"CLASS=1", kInnClassChoice, 1, "class=low"},
                        Case{"size=very-large", kInnSizeChoice, 4, "size=very-large"},
                        Case{"size=2", kInnSizeChoice, 2, "size=medium"},
                        Case{"locality=tarkhe", kLocalityChoice, 6, "locality=tarkhe"},
                        Case{"locality=0", kLocalityChoice, 0, "locality=no-locale"},
                        Case{"locality=Drekmir", kLocalityChoice, 8, "locality=drekmir"},
                        Case{"time=matins", kTimeOfDayChoice, 7, "time=matins"},
                        Case{"time=1", kTimeOfDayChoice, 1, "time=prime"}}) {
    const Result<std::vector<int16_t>> list = parseChoiceList(c.entry);
    ASSERT_TRUE(list.ok()) << c.entry << ": " << list.status().message();
    ASSERT_EQ(list->size(), 1u) << c.entry;
    const int16_t choice = (*list)[0];
    EXPECT_EQ(directSettingValue(choice), c.value) << c.entry;
    EXPECT_EQ(choiceItem(choice), c.option) << c.entry;
    EXPECT_EQ(choiceName(choice), c.written) << c.entry;
    EXPECT_TRUE(rollsNewInn(choice)) << c.entry;
    EXPECT_EQ(parseChoice(c.entry), choice) << c.entry;
  }
  // The same setting twice is two choices, never a repeat.
  const std::vector<int16_t> twice(2, directSettingChoice(kInnClassChoice, 3));
  EXPECT_EQ(choiceListText(twice), "class=high,class=high");
  const Result<std::vector<int16_t>> back = parseChoiceList(choiceListText(twice));
  ASSERT_TRUE(back.ok()) << back.status().message();
  EXPECT_EQ(*back, twice);
  // Only the section choices keep the inn.
  for (int choice : {1, 2, 3, 4, 5}) EXPECT_FALSE(rollsNewInn(choice)) << choice;
  for (int choice : {6, 7, 8, 9, 11}) EXPECT_TRUE(rollsNewInn(choice)) << choice;
  for (int notAChoice : {0, 10, 12, 600, 604, 809, 1000, -603}) EXPECT_FALSE(isInnChoice(notAChoice)) << notAChoice;
}

TEST(ChoiceList, WritesRunsAsRepeatsThatReadBackTheSame) {
  std::vector<int16_t> choices = {2, 3, 3, 11, 11, 11, 2};
  EXPECT_EQ(choiceListText(choices), "layout,food*2,new-inn*3,layout");
  EXPECT_EQ(choiceListText(choices, ", "), "layout, food*2, new-inn*3, layout");
  EXPECT_EQ(choiceListText({}), "");
  // A run longer than one repeat may hold is split.
  std::vector<int16_t> many(kMostChoices, kNewInnChoice);
  many[0] = kFoodChoice;
  many.push_back(kNewInnChoice);
  EXPECT_EQ(choiceListText(many), "food,new-inn*1000000");
  many.push_back(kNewInnChoice);
  EXPECT_EQ(choiceListText(many), "food,new-inn*1000000,new-inn");
}

Recipe sample() {
  Recipe r;
  r.seed = 42;
  r.settings = InnSettings{3, 4, 0, 7};
  return r;
}

TEST(RecipeCommand, NamesTheSettingsWholeThenTheChoicesAndTheData) {
  Recipe r = sample();
  EXPECT_EQ(recipeCommand(r), "hostelry --seed 42 --class high --size very-large --locality no-locale --time matins");
  r.choices = {kLayoutChoice, kFoodChoice, kFoodChoice};
  r.dataDirectory = "/srv/inns";
  EXPECT_EQ(recipeCommand(r),
            "hostelry --seed 42 --class high --size very-large --locality no-locale --time matins "
            "--then 'layout,food*2' --data-dir /srv/inns");
  EXPECT_EQ(recipeSummary(r), "seed 42 \xFA layout, food*2");
  EXPECT_EQ(recipeSummary(sample()), "seed 42");
  // After a new inn the recipe names where its inn began.
  r.draws = 1297;
  r.choices = {directSettingChoice(kLocalityChoice, 6), kFoodChoice};
  EXPECT_EQ(recipeCommand(r),
            "hostelry --seed 42 --draws 1297 --class high --size very-large --locality no-locale --time matins "
            "--then locality=tarkhe,food --data-dir /srv/inns");
  EXPECT_EQ(recipeSummary(r), "seed 42 \xFA draws 1297 \xFA locality=tarkhe, food");
  // Rolled on own tables, the command names their digests last, and a new
  // inn's recipe keeps them.
  r.expectData = "sha256:0123456789abcdef,sha256:fedcba9876543210";
  const std::string own = recipeCommand(freshRecipe(r, 1297, r.settings));
  EXPECT_EQ(own.substr(own.find(" --data-dir")),
            " --data-dir /srv/inns --expect-data sha256:0123456789abcdef,sha256:fedcba9876543210");
}

TEST(RecipeCommand, AFreshRecipeKeepsTheSeedAndDataAndDropsTheChoices) {
  Recipe r = sample();
  r.choices = {kFoodChoice, kNewInnChoice, kLayoutChoice};
  r.dataDirectory = "/srv/inns";
  r.countIndex = 4;
  r.version = "9.9";
  r.innNamesFile.digest = "sha256:aa";
  r.menuFile.digest = "sha256:bb";
  const Recipe fresh = freshRecipe(r, 500, InnSettings{1, 2, 3, 4});
  EXPECT_EQ(fresh.version, "9.9");
  EXPECT_EQ(fresh.innNamesFile.digest, "sha256:aa");
  EXPECT_EQ(fresh.menuFile.digest, "sha256:bb");
  EXPECT_EQ(fresh.seed, 42u);
  EXPECT_EQ(fresh.draws, 500u);
  EXPECT_EQ(fresh.settings, (InnSettings{1, 2, 3, 4}));
  EXPECT_TRUE(fresh.choices.empty());
  EXPECT_EQ(fresh.dataDirectory, "/srv/inns");
  EXPECT_EQ(fresh.countIndex, 1);
  EXPECT_TRUE(canStartAfresh(kStartUpDraws));
  EXPECT_TRUE(canStartAfresh(kMostDraws));
  EXPECT_FALSE(canStartAfresh(kMostDraws + 1));
}

TEST(RecipeCommand, TheInnsOfACountRunAreNewInnsUntilTheListIsFull) {
  Recipe r = sample();
  r.choices = {kGossipChoice};
  r.countIndex = 3;
  EXPECT_TRUE(fitsChoiceList(r));
  EXPECT_EQ(allChoices(r), (std::vector<int16_t>{5, 11, 11}));
  EXPECT_NE(recipeCommand(r).find(" --then 'gossip,new-inn*2'"), std::string::npos);
  EXPECT_EQ(recipeCommand(r).rfind("hostelry --seed", 0), 0u);
  r.countIndex = 1000000;  // 1 + 999999 choices: the last that fits
  EXPECT_TRUE(fitsChoiceList(r));
  r.countIndex = 1000001;
  r.draws = 99;
  EXPECT_FALSE(fitsChoiceList(r));
  EXPECT_EQ(recipeCommand(r),
            "hostelry --print --seed 42 --draws 99 --class high --size very-large --locality no-locale --time matins "
            "--then gossip --count 1000001");
}

TEST(ShellQuoted, LeavesPlainWordsAndQuotesTheRest) {
  struct Case { const char* word; const char* quoted; };
  for (const Case& c : {Case{"/srv/inns-2/data_v1.0", "/srv/inns-2/data_v1.0"},
                        Case{"my inns", "'my inns'"},
                        Case{"it's", "'it'\\''s'"},
                        Case{"$HOME", "'$HOME'"},
                        Case{"a;b`c`", "'a;b`c`'"},
                        Case{"", "''"},
                        Case{"caf\xC3\xA9", "'caf\xC3\xA9'"}})
    EXPECT_EQ(shellQuoted(c.word), c.quoted) << c.word;
}

// What bash makes of a quoted word: the bytes it hands a command.
std::string readByBash(const std::string& quoted) {
  char path[] = "/tmp/hostelry-quote-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "(no script)";
  const std::string script = "printf %s " + quoted + "\n";
  const bool written = write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(fd);
  FILE* pipe = written ? popen((std::string("bash ") + path).c_str(), "r") : nullptr;
  std::string out;
  char buffer[256];
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pipe) pclose(pipe);
  unlink(path);
  return out;
}

TEST(ShellQuoted, ControlCharactersAndStrayBytesAreEscapedAndReadBackWhole) {
  struct Case { std::string word; std::string quoted; };
  for (const Case& c : {Case{"x\x1b]2;owned\x07", "$'x\\x1b]2;owned\\x07'"},
                        Case{"\x1b" "b1", "$'\\x1b'$'b1'"},  // a hex digit after an escape
                        Case{"caf\xE9", "$'caf\\xe9'"},      // Latin-1, not UTF-8
                        Case{"it's\ta\\b", "$'it\\'s\\x09'$'a\\\\b'"},
                        Case{"\xC2\x9B" "2J", "$'\\xc2\\x9b'$'2J'"},  // a C1 control in UTF-8
                        Case{"\xD0\x94\x0a", "$'\xD0\x94\\x0a'"}}) {
    const std::string quoted = shellQuoted(c.word);
    EXPECT_EQ(quoted, c.quoted);
    for (char b : quoted) EXPECT_GE(static_cast<unsigned char>(b), 0x20) << quoted;
    EXPECT_EQ(readByBash(quoted), c.word) << quoted;
  }
  EXPECT_EQ(readByBash(shellQuoted("\xD0\x94ocs/caf\xC3\xA9 it's")), "\xD0\x94ocs/caf\xC3\xA9 it's");
}

}  // namespace
}  // namespace hostelry
