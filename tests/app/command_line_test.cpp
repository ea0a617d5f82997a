// The option table of the command line: every option's value, its errors,
// and the "=" form.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/command_lines.h"
#include "export/export_format.h"
#include "inn/choices_table.h"
#include "inn/settings_table.h"

namespace hostelry {
namespace {

using testing::accepted;
using testing::refusal;

TEST(CommandLine, EachOptionStoresItsValue) {
  const CommandLine p = accepted({"--seed", "4294967295", "--draws", "100000000", "--class=high", "--size", "very-large",
                                                "--locality", "Tarkhe", "--time", "7", "--data-dir", "inns",
                                                "--print", "--format", "json", "--count=3"});
  EXPECT_EQ(p.seed, 4294967295u);
  EXPECT_EQ(p.draws, 100000000u);
  EXPECT_EQ(p.settings.innClass, 3);
  EXPECT_EQ(p.settings.innSize, 4);
  EXPECT_EQ(p.settings.locality, 6);
  EXPECT_EQ(p.settings.timeOfDay, 7);
  EXPECT_EQ(p.dataDirectory, "inns");
  EXPECT_TRUE(p.print);
  EXPECT_EQ(p.format, ExportFormat::Json);
  EXPECT_EQ(p.count, 3);
  EXPECT_TRUE(accepted({"-h"}).help);
  EXPECT_TRUE(accepted({"--version"}).version);
}

TEST(CommandLine, InitDataTakesADirectoryOrNone) {
  struct Case { std::vector<std::string> args; const char* directory; };
  for (const Case& c : {Case{{"--init-data"}, ""}, Case{{"--init-data", "campaign"}, "campaign"},
                        Case{{"--init-data=campaign"}, "campaign"}, Case{{"--init-data", "--seed", "3"}, ""}}) {
    const CommandLine p = accepted(c.args);
    EXPECT_TRUE(p.initData);
    EXPECT_EQ(p.initDataDirectory, c.directory);
  }
  EXPECT_FALSE(accepted({"--print"}).initData);
  EXPECT_EQ(refusal({"--init-data", ""}), "unknown option '' (see hostelry --help)");
  EXPECT_EQ(refusal({"--init-data", "--data-dir", "x"}),
            "option --init-data goes alone (it copies the installed data files, whatever --data-dir names)");
}

TEST(CommandLine, ErrorsNameTheOptionAndWhatItTakes) {
  struct Case { std::vector<std::string> args; const char* error; };
  for (const Case& c : {
           Case{{"--seed", "-1"}, "bad value for --seed: '-1' (a whole number from 0 to 4294967295)"},
           Case{{"--seed=4294967296"}, "bad value for --seed: '4294967296' (a whole number from 0 to 4294967295)"},
           Case{{"--seed", "1", "--draws", "1"}, "bad value for --draws: '1' (a whole number from 2 to 100000000)"},
           Case{{"--seed", "1", "--draws=100000001"},
                "bad value for --draws: '100000001' (a whole number from 2 to 100000000)"},
           Case{{"--draws", "40"}, "option --draws goes with --seed (it counts the draws from that seed)"},
           Case{{"--class", "posh"}, "bad value for --class: 'posh' (low, middle, high or 1..3)"},
           Case{{"--size", "5"}, "bad value for --size: '5' (small, medium, large, very-large or 1..4)"},
           Case{{"--locality", "atlantis"},
                "bad value for --locality: 'atlantis' (no-locale, volokon, kaledia, greycloak, allacia, "
                "vallachai, tarkhe, farhaven, drekmir or 0..8)"},
           Case{{"--time", "noon"},
                "bad value for --time: 'noon' (prime, tierce, sext, nones, vespers, compline, matins or 1..7)"},
           Case{{"--print", "--count", "0"}, "bad value for --count: '0' (a whole number from 1 to 100000000)"},
           Case{{"--data-dir="}, "bad value for --data-dir: ''"},
           Case{{"--seed"}, "option --seed needs a value"},
           Case{{"--print=yes"}, "option --print takes no value"},
           Case{{"--help=me"}, "option --help takes no value"},
           Case{{"--count", "2"}, "option --count goes with --print"},
           Case{{"-x"}, "unknown option '-x' (see hostelry --help)"},
           Case{{"--bogus=1"}, "unknown option '--bogus=1' (see hostelry --help)"},
           Case{{"--then", "food", "--then", "layout"},
                "option --then is given twice (list every choice in one --then, comma-separated)"},
           Case{{"--print", "--format", "text", "--color", "always"},
                "option --color goes with --format ansi (the other formats have no terminal colours)"},
           Case{{"--print", "--color", "never"},
                "option --color goes with --format ansi (the other formats have no terminal colours)"},
       })
    EXPECT_EQ(refusal(c.args), c.error) << c.args[0];
}

// Digests copied from another tool may come in upper case.
TEST(CommandLine, ExpectedDigestsInEitherCase) {
  const std::string lower = "sha256:0123456789abcdef";
  const CommandLine p = accepted({"--expect-data", "sha256:0123456789ABCDEF," + lower + "0a"});
  EXPECT_EQ(p.expectData, (std::vector<std::string>{lower, lower + "0a"}));
}

// --help and the errors list what the tables hold, so a row added to a table
// shows in both; every line of --help fits an 80-column terminal.
TEST(CommandLine, HelpAndErrorsListEveryValueOfTheTables) {
  const std::string help = usageText();
  size_t start = 0;
  while (start < help.size()) {
    const size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
  auto listedInHelp = [&help](const std::string& option, const std::string& word) {
    const size_t at = help.find("\n  " + option + " ");
    const size_t next = help.find("\n  --", at + 1);
    return at != std::string::npos && help.substr(at, next - at).find(word) != std::string::npos;
  };
  for (const SettingRow& row : kSettingsTable) {
    const std::string option = "--" + std::string(row.key);
    for (const std::string& word : settingWords(row)) EXPECT_TRUE(listedInHelp(option, word)) << option << " " << word;
    EXPECT_EQ(refusal({option, "?"}),
              "bad value for " + option + ": '?' (" + settingValuesText(row) + ")");
    EXPECT_TRUE(listedInHelp(option, "any"));
  }
  for (const ExportFormatRow& row : kExportFormats) {
    const std::string word(row.word);
    EXPECT_TRUE(listedInHelp("--format", word)) << word;
    EXPECT_NE(refusal({"--format", "?"}).find(word), std::string::npos) << word;
    const CommandLine p = accepted({"--print", "--format", word, "--out", "inns"});
    EXPECT_EQ(p.format, row.format) << word;
  }
  for (const ChoiceRow& row : kChoicesTable) {
    EXPECT_TRUE(listedInHelp("--then", std::string(row.name))) << row.name;
    if (row.action == ChoiceAction::SetSetting) {
      const std::string first = settingWord(*row.setting, row.setting->first);
      EXPECT_EQ(accepted({"--then", std::string(row.name) + first}).then,
                std::vector<int16_t>{directSettingChoice(row.choice, row.setting->first)});
    } else {
      EXPECT_EQ(accepted({"--then", std::string(row.name)}).then, std::vector<int16_t>{row.choice});
    }
  }
}

}  // namespace
}  // namespace hostelry
