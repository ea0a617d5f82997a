// The completion scripts the build writes: in each shell's script the line
// of --format offers every word of the format table, and the line of every
// other option that takes words offers its words. (tests/e2e/completion.sh
// runs the scripts in the shells themselves.)
#include "app/shell_completion.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "export/export_format.h"

namespace hostelry {
namespace {

// The line of a script that holds the marker, from its start to its end.
std::string lineWith(const std::string& script, const std::string& marker) {
  const size_t at = script.find(marker);
  if (at == std::string::npos) return "";
  const size_t start = script.rfind('\n', at) + 1;
  return script.substr(start, script.find('\n', at) - start);
}

// The words a line offers between its quotes or brackets, blank-separated.
bool offers(const std::string& line, const std::string& word) {
  for (const char* before : {" ", "'", "("})
    for (const char* after : {" ", "'", ")"})
      if (line.find(before + word + after) != std::string::npos) return true;
  return false;
}

TEST(ShellCompletion, EveryShellOffersEveryFormatAndEveryOptionsWords) {
  struct Shell { const char* name; std::string script; std::string (*marker)(const std::string& option); };
  const Shell shells[] = {
      {"bash", bashCompletion(), nullptr},
      {"zsh", zshCompletion(), [](const std::string& o) -> std::string { return "'" + o + "=["; }},
      {"fish", fishCompletion(), [](const std::string& o) -> std::string { return " -l " + o.substr(2) + " "; }},
  };
  for (const Shell& shell : shells) {
    for (const OptionSummary& option : optionSummaries()) {
      if (option.value != OptionValue::Words) continue;
      std::string line;
      if (!shell.marker) {
        // The branch of the option's case: its words on the line after it.
        const size_t at = shell.script.find("    " + option.name + ")\n");
        ASSERT_NE(at, std::string::npos) << "bash: no branch for " << option.name;
        line = lineWith(shell.script.substr(at), "compgen -W");
      } else {
        line = lineWith(shell.script, shell.marker(option.name));
      }
      ASSERT_FALSE(line.empty()) << shell.name << ": no line for " << option.name;
      for (const std::string& word : option.words)
        EXPECT_TRUE(offers(line, word)) << shell.name << " " << option.name << " lacks " << word << ": " << line;
      if (option.name == "--format") {
        for (const ExportFormatRow& row : kExportFormats)
          EXPECT_TRUE(offers(line, std::string(row.word))) << shell.name << " lacks format " << row.word;
      }
    }
  }
}

}  // namespace
}  // namespace hostelry
