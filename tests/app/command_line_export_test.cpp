// The command-line options of the readable export and the data checker.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/command_lines.h"

namespace hostelry {
namespace {

using testing::accepted;
using testing::refusal;

TEST(CommandLineExport, PrintWritesTextUnlessAFormatIsNamed) {
  EXPECT_EQ(accepted({"--print"}).format, ExportFormat::Text);
  struct Case { std::vector<std::string> args; ExportFormat format; ColourChoice colour; };
  for (const Case& c : {
           Case{{"--print", "--format", "markdown"}, ExportFormat::Markdown, ColourChoice::Auto},
           Case{{"--print", "--format=json"}, ExportFormat::Json, ColourChoice::Auto},
           Case{{"--print", "--format", "ansi", "--color=always"}, ExportFormat::Ansi, ColourChoice::Always},
           Case{{"--print", "--format", "ansi", "--color", "never"}, ExportFormat::Ansi, ColourChoice::Never},
       }) {
    const CommandLine p = accepted(c.args);
    EXPECT_EQ(p.format, c.format) << c.args[2];
    EXPECT_EQ(p.colour, c.colour) << c.args[2];
  }
}

TEST(CommandLineExport, BadOrMisplacedOptionsAreErrors) {
  struct Case { std::vector<std::string> args; const char* error; };
  for (const Case& c : {
           Case{{"--print", "--format", "pdf"}, "bad value for --format: 'pdf' (text, markdown, ansi, json, html, players-handout, foundry, svg, png, uvtt or foundry-module)"},
           Case{{"--front-matter"}, "option --front-matter goes with --print --format markdown"},
           Case{{"--print", "--front-matter"}, "option --front-matter goes with --print --format markdown"},
           Case{{"--print", "--format=markdown", "--front-matter", "--count", "2"},
                "option --front-matter heads a single inn; leave out --count, or give --out DIR for a note per inn"},
           Case{{"--save-to", "a.md", "--save-dir", "notes"},
                "options --save-to and --save-dir do not go together (S writes to one file or one note per inn)"},
           Case{{"--print", "--save-dir", "notes"}, "option --save-dir goes with the menu screen, not --print"},
           Case{{"--out", "notes"}, "option --out goes with --print"},
           Case{{"--print", "--handout", "players", "--format", "html"},
                "options --handout and --format do not go together (a handout is an html page)"},
           Case{{"--print", "--handout", "everyone"}, "bad value for --handout: 'everyone' (gm or players)"},
           Case{{"--print", "--wrap", "5"}, "bad value for --wrap: '5' (a whole number from 20 to 1000)"},
           Case{{"--expect-data", "sha256:0123"},
                "bad value for --expect-data: 'sha256:0123' (two sha256:... digests (at least 16 hex digits each), "
                "comma-separated)"},
           Case{{"--print", "--save-to", "inns.md"}, "option --save-to goes with the menu screen, not --print"},
           Case{{"--save-to="}, "bad value for --save-to: ''"},
           Case{{"--then", "food*1000001"},
                "bad value for --then: 'food*1000001' (bad repeat 'food*1000001'; K in NAME*K runs from 1 to 1000000)"},
           Case{{"--print", "--color=sometimes"}, "bad value for --color: 'sometimes' (auto, always or never)"},
           Case{{"--format", "text"}, "option --format goes with --print"},
           Case{{"--color", "always"}, "option --color goes with --print"},
           Case{{"--check-data", "--print"}, "options --check-data and --print do not go together"},
           Case{{"--check-data=yes"}, "option --check-data takes no value"},
       })
    EXPECT_EQ(refusal(c.args), c.error);
}

TEST(CommandLineExport, TheMapsTakeTheirPixelsPerSquareAndOneFilePerInn) {
  EXPECT_EQ(accepted({"--print", "--format", "png"}).gridPixels, 100);
  const CommandLine uvtt = accepted({"--print", "--format=uvtt", "--grid-px", "300"});
  EXPECT_EQ(uvtt.format, ExportFormat::Uvtt);
  EXPECT_EQ(uvtt.gridPixels, 300);
  EXPECT_EQ(accepted({"--print", "--format=svg"}).format, ExportFormat::Svg);
  struct Case { std::vector<std::string> args; const char* error; };
  for (const Case& c : {
           Case{{"--print", "--format", "png", "--grid-px", "49"},
                "bad value for --grid-px: '49' (a whole number from 50 to 300)"},
           Case{{"--print", "--format", "png", "--grid-px=301"},
                "bad value for --grid-px: '301' (a whole number from 50 to 300)"},
           Case{{"--print", "--format", "svg", "--grid-px", "100"},
                "option --grid-px goes with --print --format png, uvtt or foundry-module"},
           Case{{"--grid-px", "100"}, "option --grid-px goes with --print --format png, uvtt or foundry-module"},
           Case{{"--print", "--format", "png", "--count", "2"},
                "--format png writes one file per inn; with --count, write them with --out DIR"},
           Case{{"--print", "--format", "uvtt", "--count", "3"},
                "--format uvtt writes one file per inn; with --count, write them with --out DIR"},
           Case{{"--print", "--format", "foundry-module"},
                "--format foundry-module writes a folder; name the directory to put it in with --out DIR"},
       })
    EXPECT_EQ(refusal(c.args), c.error);
}

TEST(CommandLineExport, TheMapsTakeAFloor) {
  EXPECT_EQ(accepted({"--print", "--format", "svg"}).floor, std::nullopt);
  struct Floor { std::vector<std::string> args; int floor; };
  for (const Floor& c : {Floor{{"--print", "--format", "svg", "--floor", "ground"}, 0},
                         Floor{{"--print", "--format", "png", "--floor=upper"}, 1},
                         Floor{{"--print", "--format", "uvtt", "--floor", "0"}, 0},
                         Floor{{"--print", "--format", "uvtt", "--floor", "3"}, 3}})
    EXPECT_EQ(accepted(c.args).floor, c.floor) << c.args.back();
  struct Case { std::vector<std::string> args; const char* error; };
  for (const Case& c : {
           Case{{"--print", "--format", "svg", "--floor", "attic"},
                "bad value for --floor: 'attic' (ground, upper or a floor's number (0 is the ground floor))"},
           Case{{"--print", "--format", "svg", "--floor", "-1"},
                "bad value for --floor: '-1' (ground, upper or a floor's number (0 is the ground floor))"},
           Case{{"--print", "--format", "json", "--floor", "1"}, "option --floor goes with --print --format svg, png or uvtt"},
           Case{{"--floor", "1"}, "option --floor goes with --print --format svg, png or uvtt"},
       })
    EXPECT_EQ(refusal(c.args), c.error);
}

TEST(CommandLineExport, NotesHandoutsAndExpectations) {
  const CommandLine p = accepted({"--print", "--handout", "players", "--out", "notes", "--count", "3", "--wrap",
                                     "60", "--expect-version", "0.9", "--expect-data",
                                     "sha256:0123456789abcdef,sha256:" + std::string(64, 'f')});
  EXPECT_EQ(p.format, ExportFormat::PlayersHandout);
  EXPECT_EQ(p.outDirectory, "notes");
  EXPECT_EQ(p.wrap, 60);
  EXPECT_EQ(p.expectVersion, "0.9");
  EXPECT_EQ(p.expectData, (std::vector<std::string>{"sha256:0123456789abcdef", "sha256:" + std::string(64, 'f')}));
  // A note per inn may carry its front matter.
  EXPECT_EQ(refusal({"--print", "--format", "markdown", "--front-matter", "--count", "2", "--out", "n"}), "");
  EXPECT_EQ(accepted({"--save-dir", "notes"}).saveDirectory, "notes");
}

TEST(CommandLineExport, CheckDataTakesTheDataDirectory) {
  const CommandLine p = accepted({"--check-data", "--data-dir", "/srv/inns"});
  EXPECT_TRUE(p.checkData);
  EXPECT_EQ(p.dataDirectory, "/srv/inns");
}

TEST(CommandLineRecipes, ThenSaveToAndFrontMatter) {
  const CommandLine p =
      accepted({"--seed", "4", "--then", "layout,new-inn*2,Time=Matins,class=2", "--save-to=my inns.md"});
  EXPECT_EQ(p.then, (std::vector<int16_t>{kLayoutChoice, kNewInnChoice, kNewInnChoice,
                                                  directSettingChoice(kTimeOfDayChoice, 7),
                                                  directSettingChoice(kInnClassChoice, 2)}));
  EXPECT_EQ(p.saveTo, "my inns.md");
  EXPECT_TRUE(accepted({}).saveTo.empty());
  const CommandLine md = accepted({"--print", "--format", "markdown", "--front-matter", "--then", "food"});
  EXPECT_TRUE(md.frontMatter);
  EXPECT_EQ(accepted({"--print", "--format", "html"}).format, ExportFormat::Html);
}

}  // namespace
}  // namespace hostelry
