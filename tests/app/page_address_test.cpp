// The recipe in the page's address, written and read back as options.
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
  recipe.choices = {kLayoutChoice, kNewInnChoice, kNewInnChoice};
  EXPECT_EQ(pageAddress(recipe, true),
            "seed=4000000000&class=high&size=very-large&locality=no-locale&time=matins&then=layout,new-inn*2&data=own");
}

TEST(PageAddress, ReadsBackIntoTheSameOptions) {
  Recipe recipe;
  recipe.seed = 42;
  recipe.settings = InnSettings{2, 3, 6, 5};
  recipe.choices = {kFoodChoice, kInnSizeChoice, kFoodChoice};
  const ParsedPageAddress parsed = parsePageAddress("#" + pageAddress(recipe, false));
  ASSERT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.ownData);
  const ParsedCommandLine line = parseCommandLine(parsed.arguments);
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.seed, 42u);
  EXPECT_EQ(line.options.settings.innClass, 2);
  EXPECT_EQ(line.options.settings.innSize, 3);
  EXPECT_EQ(line.options.settings.locality, 6);
  EXPECT_EQ(line.options.settings.timeOfDay, 5);
  EXPECT_EQ(line.options.then, recipe.choices);
}

TEST(PageAddress, PartsBecomeOptionsInTheirOrder) {
  const struct { const char* address; Arguments arguments; bool ownData; } cases[] = {
      {"", {}, false},
      {"#", {}, false},
      {"seed=7", {"--seed", "7"}, false},
      {"time=vespers&seed=7&&", {"--time", "vespers", "--seed", "7"}, false},
      {"locality=No%20Locale&data=own", {"--locality", "No Locale"}, true},
      {"then=layout%2Cfood", {"--then", "layout,food"}, false},
      {"seed=", {"--seed", ""}, false},  // the command line says what is wrong with it
  };
  for (const auto& c : cases) {
    const ParsedPageAddress parsed = parsePageAddress(c.address);
    EXPECT_EQ(parsed.error, "") << c.address;
    EXPECT_EQ(parsed.arguments, c.arguments) << c.address;
    EXPECT_EQ(parsed.ownData, c.ownData) << c.address;
  }
}

TEST(PageAddress, UnknownPartsAreRefusedWithTheirName) {
  EXPECT_EQ(parsePageAddress("seed=1&print").error,
            "the address part 'print' is not understood (seed, class, size, locality, time, then, data)");
  EXPECT_NE(parsePageAddress("data-dir=/etc").error, "");
  EXPECT_EQ(parsePageAddress("data=/etc").error, "data=/etc is not understood (only data=own)");
}

}  // namespace
}  // namespace hostelry
