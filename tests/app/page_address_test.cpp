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
  recipe.settings = InnSettings{1, 1, 1, 1};
  // The longest list there is: no two choices alike in a row, so none is
  // written NAME*K.
  for (size_t i = 0; recipe.choices.size() < kMostPageChoices; ++i)
    recipe.choices.push_back(i % 2 ? int16_t{kFoodChoice} : directSettingChoice(kLocalityChoice, 0));
  const std::string longest = pageAddress(recipe, false);
  ASSERT_NE(longest, "");
  EXPECT_LE(longest.size(), kMostAddressBytes);
  EXPECT_EQ(readPageAddress(longest).notice, "");
  EXPECT_EQ(readPageAddress(longest).options.then, recipe.choices);
  recipe.choices.push_back(kFoodChoice);
  EXPECT_EQ(pageAddress(recipe, false), "");
  recipe.choices = {kFoodChoice};
  recipe.draws = kMostPageDraws + 1;
  EXPECT_EQ(pageAddress(recipe, false), "");
  recipe.draws = kMostPageDraws;
  EXPECT_NE(pageAddress(recipe, false), "");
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
            "middle, high or 1..3)) were left out; the rest of the recipe was used. The address names no class, "
            "size or locality (was the link cut short?): the program chose them as it does at start-up.");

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

  const std::string huge = "then=" + std::string(60000, 'q');
  const PageStart cut = readPageAddress("seed=3&class=high&size=large&locality=tarkhe&time=vespers&" + huge);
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

TEST(PageAddress, ReadsAddressesAsPeoplePasteThem) {
  const struct { const char* address; Arguments arguments; bool ownData; } cases[] = {
      {"seed=42 ", {"--seed", "42"}, false},
      {" seed=42", {"--seed", "42"}, false},
      {"seed%20=%2042%20&%20class=high", {"--seed", "42", "--class", "high"}, false},
      {"SEED=42&Class=high&DATA=OWN", {"--seed", "42", "--class", "high"}, true},
      {"then=layout, food", {"--then", "layout,food"}, false},
      {"then=layout%2C%20food%20,%20gossip*2", {"--then", "layout,food,gossip*2"}, false},
      {"?seed=42&class=high", {"--seed", "42", "--class", "high"}, false},
      // Escaped whole, a blank as "+" in it decoded once, as its part's.
      {"seed%3D42%26locality%3Dno%2Blocale", {"--seed", "42", "--locality", "no locale"}, false},
      {"%23seed%3D42", {"--seed", "42"}, false},  // the "#" escaped with it: read as a name, left out
  };
  for (const auto& c : cases) {
    const ParsedPageAddress parsed = parsePageAddress(c.address);
    if (std::string_view(c.address).rfind("%23", 0) == 0) {
      ASSERT_EQ(parsed.leftOut.size(), 1u) << c.address;
      continue;
    }
    EXPECT_TRUE(parsed.leftOut.empty()) << c.address << ": " << parsed.leftOut[0].why;
    EXPECT_EQ(parsed.arguments, c.arguments) << c.address;
    EXPECT_EQ(parsed.ownData, c.ownData) << c.address;
  }
  const PageStart pasted = readPageAddress(" SEED = 42 &class=HIGH&size=large&locality=tarkhe&time=vespers&then=food , layout ");
  EXPECT_EQ(pasted.notice, "");
  EXPECT_EQ(pasted.options.seed, 42u);
  EXPECT_EQ(pasted.options.settings.innClass, 3);
  EXPECT_EQ(pasted.options.then, (std::vector<int16_t>{kFoodChoice, kLayoutChoice}));
}

TEST(PageAddress, APartGivenTwiceKeepsTheLaterAndSaysSo) {
  const PageStart start = readPageAddress("seed=1&class=low&seed=2&size=small&locality=tarkhe&time=vespers");
  EXPECT_EQ(start.options.seed, 2u);
  EXPECT_EQ(start.options.settings.innClass, 1);
  EXPECT_EQ(start.notice,
            "The address part 'seed=1' (seed is given again later, as 'seed=2', which was used) was left out; the "
            "rest of the recipe was used.");
  // Many times over: each earlier one left out, the last used.
  std::string repeated = "seed=5";
  for (int i = 0; i < 800; ++i) repeated += "&draws=" + std::to_string(i + 2);
  const PageStart many = readPageAddress(repeated);
  EXPECT_EQ(many.options.draws, 801u);
  EXPECT_NE(many.notice.find(" and 794 more were left out"), std::string::npos) << many.notice;
}

TEST(PageAddress, ALinkPastThePageBoundsIsRefusedAndTheSameSeedOpened) {
  const std::string settings = "&class=high&size=large&locality=tarkhe&time=vespers";
  const PageStart food = readPageAddress("seed=42" + settings + "&then=food*1000000");
  EXPECT_EQ(food.options.seed, 42u);
  EXPECT_EQ(food.options.settings.innClass, 3);
  EXPECT_TRUE(food.options.then.empty());
  EXPECT_EQ(food.notice,
            "The address part 'then=food*1000000' (1000000 choices; a link opens at most " +
                std::to_string(kMostPageChoices) + " on this page) was left out; the rest of the recipe was used.");
  const std::string most = "seed=42" + settings + "&then=new-inn*" + std::to_string(kMostPageChoices);
  EXPECT_EQ(readPageAddress(most).notice, "");
  EXPECT_EQ(readPageAddress(most).options.then.size(), kMostPageChoices);
  // Counted over the whole list, its repeats and its names alike.
  const PageStart split = readPageAddress("seed=42" + settings + "&then=food*" +
                                          std::to_string(kMostPageChoices) + ",layout");
  EXPECT_TRUE(split.options.then.empty());
  EXPECT_NE(split.notice.find(std::to_string(kMostPageChoices + 1) + " choices"), std::string::npos);

  // A draw count past the page's: the same seed from its start.
  const PageStart far = readPageAddress("seed=42&draws=" + std::to_string(kMostPageDraws + 1) + settings);
  EXPECT_FALSE(far.options.draws);
  EXPECT_EQ(far.options.seed, 42u);
  EXPECT_EQ(far.notice, "The address part 'draws=" + std::to_string(kMostPageDraws + 1) +
                            "' (a link on this page starts from draw " + std::to_string(kMostPageDraws) +
                            " at most) was left out; the rest of the recipe was used.");
  EXPECT_EQ(readPageAddress("seed=42&draws=" + std::to_string(kMostPageDraws) + settings).options.draws,
            kMostPageDraws);

  const std::string longest = "seed=7" + settings + "&" + std::string(kMostAddressBytes - 6 - settings.size() - 1, 'x');
  ASSERT_EQ(longest.size(), kMostAddressBytes);
  EXPECT_EQ(readPageAddress(longest).options.seed, 7u);
  const PageStart tooLong = readPageAddress(longest + "x");
  EXPECT_FALSE(tooLong.options.seed);
  EXPECT_EQ(tooLong.notice, "This address is " + std::to_string(kMostAddressBytes + 1) +
                                " characters long; the page opens addresses of up to " +
                                std::to_string(kMostAddressBytes) + ", so a fresh inn was rolled.");
}

TEST(PageAddress, ASeedWithoutEverySettingIsNamedAsALinkCutShort) {
  EXPECT_EQ(readPageAddress("seed=4").notice,
            "The address names no class, size, locality or time (was the link cut short?): the program chose them "
            "as it does at start-up.");
  EXPECT_NE(readPageAddress("seed=4&class=high&size=large&locality=tarkhe").notice.find("names no time ("),
            std::string::npos);
  EXPECT_EQ(readPageAddress("").notice, "");  // no recipe at all: a fresh inn, as asked
  EXPECT_EQ(readPageAddress("class=high").notice, "");
}

}  // namespace
}  // namespace hostelry
