// The three completion scripts, each from the option summaries and the tables.
#include "app/shell_completion.h"

#include <cctype>
#include <vector>

#include "app/command_line.h"
#include "inn/choices_table.h"

namespace hostelry {

namespace {

// The entries a choice row offers: a direct setting each of its values
// ("class=high"), another choice its name.
std::vector<std::string> rowEntries(const ChoiceRow& row) {
  if (row.action != ChoiceAction::SetSetting) return {std::string(row.name)};
  std::vector<std::string> out;
  for (const std::string& word : settingWords(*row.setting)) out.push_back(std::string(row.name) + word);
  return out;
}

// What --then offers for one entry of its list: each name, and NAME* for a
// choice that repeats (the count is the user's to type).
std::vector<std::string> choiceCandidates() {
  std::vector<std::string> out;
  for (const ChoiceRow& row : kChoicesTable) {
    for (const std::string& entry : rowEntries(row)) out.push_back(entry);
    if (row.repeats) out.push_back(std::string(row.name) + "*");
  }
  return out;
}

std::string joined(const std::vector<std::string>& words, const std::string& before = "") {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + before + word;
  return out;
}

// A word in single quotes for any of the three shells ('\'' for a quote).
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

constexpr const char* kOpening =
    " completion for hostelry, written by its build from the program's tables:\n"
    "# the options, the words their values take (also after \"=\"), the choice\n"
    "# names after each comma of --then, and directories or files where an\n"
    "# option names one.\n";

}  // namespace

std::string bashCompletion() {
  const std::vector<OptionSummary> options = optionSummaries();
  std::vector<std::string> names;
  for (const OptionSummary& o : options) names.push_back(o.name);
  std::string out = std::string("# bash") + kOpening +
                    "_hostelry() {\n"
                    "  local cur=${COMP_WORDS[COMP_CWORD]} prev=\"\"\n"
                    "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                    "  # \"--name=value\" completes the value: bash splits the words at \"=\",\n"
                    "  # a caller may not.\n"
                    "  if [[ $cur == = ]]; then\n"
                    "    cur=\"\"\n"
                    "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
                    "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
                    "  elif [[ $cur == --*=* ]]; then\n"
                    "    prev=${cur%%=*}\n"
                    "    cur=${cur#*=}\n"
                    "  fi\n"
                    "  # mapfile keeps a candidate such as food* from matching file names.\n"
                    "  case $prev in\n";
  std::vector<std::string> none;
  for (const OptionSummary& o : options) {
    switch (o.value) {
      case OptionValue::Words:
        out += "    " + o.name + ")\n      mapfile -t COMPREPLY < <(compgen -W " + quoted(joined(o.words)) +
               " -- \"$cur\")\n      return\n      ;;\n";
        break;
      case OptionValue::Choices:
        out += "    " + o.name +
               ")\n"
               "      # each entry of the comma-separated list in turn\n"
               "      local done=\"\" last=$cur\n"
               "      if [[ $cur == *,* ]]; then\n"
               "        done=${cur%,*},\n"
               "        last=${cur##*,}\n"
               "      fi\n"
               "      compopt -o nospace 2>/dev/null\n"
               "      mapfile -t COMPREPLY < <(compgen -P \"$done\" -W " +
               quoted(joined(choiceCandidates())) +
               " -- \"$last\")\n"
               "      return\n      ;;\n";
        break;
      case OptionValue::Directory:
      case OptionValue::File:
        out += "    " + o.name + ")\n" + (o.valueOptional ? "      if [[ $cur != -* ]]; then\n" : "") +
               "      compopt -o filenames 2>/dev/null\n" + "      mapfile -t COMPREPLY < <(compgen " +
               (o.value == OptionValue::Directory ? "-d" : "-f") + " -- \"$cur\")\n" + "      return\n" +
               (o.valueOptional ? "      fi\n" : "") + "      ;;\n";
        break;
      case OptionValue::Number: none.push_back(o.name); break;
      case OptionValue::None: break;
    }
  }
  std::string numbers;
  for (const std::string& name : none) numbers += (numbers.empty() ? "" : " | ") + name;
  if (!numbers.empty()) out += "    " + numbers + ") return ;;\n";
  out += "  esac\n"
         "  mapfile -t COMPREPLY < <(compgen -W " +
         quoted(joined(names)) +
         " -- \"$cur\")\n"
         "}\n"
         "complete -F _hostelry hostelry\n";
  return out;
}

std::string zshCompletion() {
  std::string out = std::string("#compdef hostelry\n# zsh") + kOpening + "_arguments -s \\\n";
  const std::vector<OptionSummary> options = optionSummaries();
  for (size_t i = 0; i < options.size(); ++i) {
    const OptionSummary& o = options[i];
    const std::string colon = o.valueOptional ? "::" : ":";
    std::string spec;
    const std::string brief = "[" + o.brief + "]";
    switch (o.value) {
      case OptionValue::None:
        spec = (o.name == "--help" || o.name == "--version" ? "(- *)" : "") + o.name + brief;
        break;
      case OptionValue::Number: spec = o.name + "=" + brief + colon + o.name.substr(2) + ": "; break;
      case OptionValue::Words:
        spec = o.name + "=" + brief + colon + o.name.substr(2) + ":(" + joined(o.words) + ")";
        break;
      case OptionValue::Choices: {
        std::string candidates;
        for (const std::string& c : choiceCandidates()) {
          std::string word;
          for (char ch : c) word += ch == '*' ? std::string("\\*") : std::string(1, ch);
          candidates += " " + word;
        }
        spec = o.name + "=" + brief + colon + "choices:_sequence -d compadd -S '' -" + candidates;
        break;
      }
      case OptionValue::Directory: spec = o.name + "=" + brief + colon + "directory:_directories"; break;
      case OptionValue::File: spec = o.name + "=" + brief + colon + "file:_files"; break;
    }
    out += "  " + quoted(spec) + (i + 1 < options.size() ? " \\\n" : "\n");
  }
  return out;
}

std::string fishCompletion() {
  std::string out = std::string("# fish") + kOpening +
                    "complete -c hostelry -f\n"
                    "\n"
                    "# The list --then holds so far, then each choice that may follow it.\n"
                    "function __hostelry_choices\n"
                    "    set -l token (string replace -r -- '^--then=' '' (commandline -ct))\n"
                    "    set -l done (string match -r -- '^.*,' $token)\n"
                    "    for choice in";
  for (const ChoiceRow& row : kChoicesTable) {
    for (const std::string& entry : rowEntries(row)) out += " " + quoted(entry + "\t" + std::string(row.help));
    if (row.repeats) out += " " + quoted(std::string(row.name) + "*\t" + std::string(row.help) + ", K times");
  }
  out += "\n        printf '%s%s\\n' \"$done\" $choice\n"
         "    end\n"
         "end\n\n";
  for (const OptionSummary& o : optionSummaries()) {
    std::string line = "complete -c hostelry";
    if (!o.alias.empty() && o.alias.size() == 2) line += " -s " + o.alias.substr(1);
    line += " -l " + o.name.substr(2);
    switch (o.value) {
      case OptionValue::None: break;
      case OptionValue::Number: line += " -x"; break;
      case OptionValue::Words: line += " -x -a " + quoted(joined(o.words)); break;
      case OptionValue::Choices: line += " -x -a '(__hostelry_choices)'"; break;
      case OptionValue::Directory: line += " -x -a '(__fish_complete_directories)'"; break;
      case OptionValue::File: line += " -r -F"; break;
    }
    std::string brief = o.brief;
    if (!brief.empty()) brief[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(brief[0])));
    out += line + " -d " + quoted(brief) + "\n";
  }
  return out;
}

}  // namespace hostelry
