// The manual page lists every value the program's tables hold: each word of
// an option that takes words, and every choice of --then, stands in that
// option's entry, so a row added to a table without its manual line fails.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "inn/choices_table.h"

namespace hostelry {
namespace {

std::string manualPage() {
  std::ifstream in(std::string(HOSTELRY_SOURCE_DIR) + "/doc/hostelry.1", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A word as roff writes it: every "-" as "\-".
std::string roff(const std::string& word) {
  std::string out;
  for (char c : word) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// The entry of an option: from its tagged paragraph's heading to the next
// option's heading (entries of values nested within stay inside).
std::string entryOf(const std::string& page, const std::string& option) {
  for (const std::string& heading : {".TP\n.BI " + roff(option) + " ", ".TP\n.B " + roff(option) + "\n",
                                     ".TP\n.BR " + roff(option) + " "}) {
    const size_t at = page.find(heading);
    if (at == std::string::npos) continue;
    size_t end = page.size();
    for (const char* next : {".TP\n.BI \\-\\-", ".TP\n.B \\-\\-", ".TP\n.BR \\-\\-"})
      end = std::min(end, page.find(next, at + heading.size()));
    return page.substr(at, end - at);
  }
  return "";
}

TEST(ManualPage, ListsEveryValueOfTheTables) {
  const std::string page = manualPage();
  ASSERT_FALSE(page.empty()) << "no doc/hostelry.1";
  for (const OptionSummary& option : optionSummaries()) {
    if (option.value != OptionValue::Words && option.value != OptionValue::Choices) continue;
    const std::string entry = entryOf(page, option.name);
    ASSERT_FALSE(entry.empty()) << "no entry for " << option.name;
    std::vector<std::string> words = option.words;
    if (option.value == OptionValue::Choices) words = choiceNames();
    for (const std::string& word : words)
      EXPECT_NE(entry.find(roff(word)), std::string::npos) << option.name << " " << word;
  }
}

}  // namespace
}  // namespace hostelry
