// The command-line options of the readable export and the data checker.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace hostelry {
namespace {

ParsedCommandLine parse(std::vector<std::string> arguments) { return parseCommandLine(arguments); }

TEST(CommandLineExport, PrintWritesTextUnlessAFormatIsNamed) {
  EXPECT_EQ(parse({"--print"}).options.format, ExportFormat::Text);
  struct Case { std::vector<std::string> args; ExportFormat format; ColourChoice colour; };
  for (const Case& c : {
           Case{{"--print", "--format", "markdown"}, ExportFormat::Markdown, ColourChoice::Auto},
           Case{{"--print", "--format=json"}, ExportFormat::Json, ColourChoice::Auto},
           Case{{"--print", "--format", "ansi", "--color=always"}, ExportFormat::Ansi, ColourChoice::Always},
           Case{{"--print", "--format", "ansi", "--color", "never"}, ExportFormat::Ansi, ColourChoice::Never},
       }) {
    const ParsedCommandLine p = parse(c.args);
    EXPECT_EQ(p.error, "") << c.args[2];
    EXPECT_EQ(p.options.format, c.format) << c.args[2];
    EXPECT_EQ(p.options.colour, c.colour) << c.args[2];
  }
}

TEST(CommandLineExport, BadOrMisplacedOptionsAreErrors) {
  struct Case { std::vector<std::string> args; const char* error; };
  for (const Case& c : {
           Case{{"--print", "--format", "html"}, "bad value for --format: 'html' (text, markdown, ansi or json)"},
           Case{{"--print", "--color=sometimes"}, "bad value for --color: 'sometimes' (auto, always or never)"},
           Case{{"--format", "text"}, "option --format goes with --print"},
           Case{{"--color", "always"}, "option --color goes with --print"},
           Case{{"--check-data", "--print"}, "options --check-data and --print do not go together"},
           Case{{"--check-data=yes"}, "option --check-data takes no value"},
       })
    EXPECT_EQ(parse(c.args).error, c.error);
}

TEST(CommandLineExport, CheckDataTakesTheDataDirectory) {
  const ParsedCommandLine p = parse({"--check-data", "--data-dir", "/srv/inns"});
  EXPECT_EQ(p.error, "");
  EXPECT_TRUE(p.options.checkData);
  EXPECT_EQ(p.options.dataDirectory, "/srv/inns");
}

}  // namespace
}  // namespace hostelry
