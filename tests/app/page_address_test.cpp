// The recipe in the page's address: written in command-line words, read back
// as options part by part (percent escapes decoded), bad parts named in a
// notice while the good ones are kept, and no address written that could not
// be read back.
#include "app/page_address.h"

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace hostelry {
namespace {

using Arguments = std::vector<std::string>;

TEST(PageAddress, WritesTheRecipeInCommandLineWords) {
  Recipe recipe;
  recipe.seed = 4000000000u;  // beyond 2^31: no sign may creep in
  recipe.settings = InnSettings{3, 4, 0, 7};
  recipe.dataDirectory = "/data";  // the page's own business, not the address's
  EXPECT_EQ(pageAddress(recipe, false), "seed=4000000000&class=high&size=very-large&locality=no-locale&time=matins");
  recipe.draws = 1297;
  recipe.choices = {kLayoutChoice, directSettingChoice(kInnClassChoice, 1), kLayoutChoice, kLayoutChoice};
  EXPECT_EQ(pageAddress(recipe, true),
            "seed=4000000000&draws=1297&class=high&size=very-large&locality=no-locale&time=matins"
            "&then=layout,class=low,layout*2&data=own");
}

TEST(PageAddress, ReadsBackIntoTheSameOptions) {
  Recipe recipe;
  recipe.seed = 42;
  recipe.draws = 500;
  recipe.settings = InnSettings{2, 3, 6, 5};
  recipe.choices = {kFoodChoice, kInnSizeChoice, kFoodChoice, directSettingChoice(kLocalityChoice, 0)};
  const PageStart start = readPageAddress("#" + pageAddress(recipe, false));
  ASSERT_EQ(start.notice, "");
  EXPECT_FALSE(start.ownData);
  EXPECT_EQ(start.options.seed, 42u);
  EXPECT_EQ(start.options.draws, 500u);
  EXPECT_EQ(start.options.settings.innClass, 2);
  EXPECT_EQ(start.options.settings.innSize, 3);
  EXPECT_EQ(start.options.settings.locality, 6);
  EXPECT_EQ(start.options.settings.timeOfDay, 5);
  EXPECT_EQ(start.options.then, recipe.choices);
}

TEST(PageAddress, NoAddressIsWrittenThatCouldNotBeReadBack) {
  Recipe recipe;
  recipe.seed = 1;
  recipe.choices.assign(kMostChoices, kFoodChoice);
  const std::string longest = pageAddress(recipe, false);
  ASSERT_NE(longest, "");
  EXPECT_EQ(readPageAddress(longest).notice, "");
  EXPECT_EQ(readPageAddress(longest).options.then.size(), kMostChoices);
  recipe.choices.push_back(kFoodChoice);
  EXPECT_EQ(pageAddress(recipe, false), "");
  recipe.choices = {kFoodChoice};
  recipe.countIndex = 3;  // a page never rolls a --count run
  EXPECT_EQ(pageAddress(recipe, false), "");
}

TEST(PageAddress, PartsBecomeOptionsInTheirOrderWithTheirValuesDecoded) {
  const struct { const char* address; Arguments arguments; bool ownData; } cases[] = {
      {"", {}, false},
      {"#", {}, false},
      {"seed=7", {"--seed", "7"}, false},
      {"time=vespers&seed=7&&", {"--time", "vespers", "--seed", "7"}, false},
      {"locality=No%20Locale&data=own", {"--locality", "No Locale"}, true},
      {"locality=No+Locale", {"--locality", "No Locale"}, false},
      {"then=layout%2Cfood", {"--then", "layout,food"}, false},
      {"then=layout%2cfood", {"--then", "layout,food"}, false},
      {"then=food%2A2", {"--then", "food*2"}, false},
      {"then=food%2a2", {"--then", "food*2"}, false},
      {"then=layout%2C", {"--then", "layout,"}, false},      // an escape at the very end
      {"then=layout%2", {"--then", "layout%2"}, false},      // too short to be one
      {"then=%zz%", {"--then", "%zz%"}, false},              // no hex digits: kept as it stands
      {"s%65ed=5", {"--seed", "5"}, false},                  // names are decoded too
      {"seed=", {"--seed", ""}, false},
  };
  for (const auto& c : cases) {
    const ParsedPageAddress parsed = parsePageAddress(c.address);
    EXPECT_TRUE(parsed.leftOut.empty()) << c.address;
    EXPECT_EQ(parsed.arguments, c.arguments) << c.address;
    EXPECT_EQ(parsed.ownData, c.ownData) << c.address;
  }
}

TEST(PageAddress, ABadPartIsNamedAndTheGoodPartsAreKept) {
  const PageStart start = readPageAddress("#seed=42&x=1&class=royal&time=matins&data=/etc");
  EXPECT_EQ(start.options.seed, 42u);
  EXPECT_EQ(start.options.settings.timeOfDay, 7);
  EXPECT_FALSE(start.options.settings.innClass);
  EXPECT_FALSE(start.ownData);
  EXPECT_EQ(start.notice,
            "The address parts 'x=1' (the parts of a recipe are seed, draws, class, size, locality, time, then, data), "
            "'data=/etc' (only data=own is understood) and 'class=royal' (bad value for --class: 'royal' (low, "
            "middle, high or 1..3)) were left out; the rest of the recipe was used.");

  const struct { const char* address; const char* leftOut; } cases[] = {
      {"seed=1&then=", "'then=' (bad value for --then: '' (unknown choice ''"},
      {"seed=1&then=food*0", "'then=food*0' (bad value for --then:"},
      {"draws=900&class=high", "'draws=900' (option --draws goes with --seed"},
      {"seed=1&draws=1", "'draws=1' (bad value for --draws: '1' (a whole number from 2 to 100000000))"},
  };
  for (const auto& c : cases) {
    const PageStart s = readPageAddress(c.address);
    EXPECT_NE(s.notice.find(c.leftOut), std::string::npos) << c.address << ": " << s.notice;
    EXPECT_EQ(s.notice.rfind("The address part '", 0), 0u) << s.notice;
  }
  // The part that needs another is the one left out, not the other.
  const PageStart noSeed = readPageAddress("draws=900&class=high");
  EXPECT_FALSE(noSeed.options.draws);
  EXPECT_EQ(noSeed.options.settings.innClass, 3);
  const PageStart kept = readPageAddress("seed=1&then=&draws=900");
  EXPECT_EQ(kept.options.seed, 1u);
  EXPECT_EQ(kept.options.draws, 900u);
}

TEST(PageAddress, TheNoticeShowsControlCharactersAsQuestionMarksAndCutsLongParts) {
  const PageStart nul = readPageAddress("seed=1%00");
  EXPECT_EQ(nul.notice.find('\0'), std::string::npos);
  EXPECT_NE(nul.notice.find("'seed=1%00' (bad value for --seed: '1?'"), std::string::npos) << nul.notice;

  const PageStart raw = readPageAddress(std::string("x=a\x1b]2;t\x07\xff") + "&y=\xc3\xa9");
  EXPECT_NE(raw.notice.find("'x=a?]2;t?" "?'"), std::string::npos) << raw.notice;
  EXPECT_NE(raw.notice.find("'y=\xc3\xa9'"), std::string::npos) << raw.notice;  // a letter stays

  const std::string huge = "then=" + std::string(100000, 'q');
  const PageStart cut = readPageAddress("seed=3&" + huge);
  EXPECT_LT(cut.notice.size(), 400u);
  const std::string shown = "'" + huge.substr(0, kMostNoticeCharacters - 1) + "\xE2\x80\xA6'";
  EXPECT_NE(cut.notice.find(shown), std::string::npos) << cut.notice;
  // A part of exactly the most characters is shown whole.
  const std::string exact = "x=" + std::string(kMostNoticeCharacters - 2, 'w');
  EXPECT_NE(readPageAddress(exact).notice.find("'" + exact + "'"), std::string::npos);
  EXPECT_EQ(cut.options.seed, 3u);

  // Many bad parts: the first few named, the rest counted.
  std::string many = "seed=9";
  for (int i = 0; i < 1000; ++i) many += "&bad" + std::to_string(i) + "=1";
  const PageStart crowd = readPageAddress(many);
  EXPECT_NE(crowd.notice.find("'bad4=1'"), std::string::npos) << crowd.notice;
  EXPECT_EQ(crowd.notice.find("'bad5=1'"), std::string::npos) << crowd.notice;
  EXPECT_NE(crowd.notice.find(" and 995 more were left out"), std::string::npos) << crowd.notice;
  EXPECT_EQ(crowd.options.seed, 9u);
}

}  // namespace
}  // namespace hostelry
