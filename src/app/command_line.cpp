// Parsing of the command line and the words that name settings.
#include "app/command_line.h"

#include "base/text.h"
#include "inn/setting_words.h"

namespace hostelry {

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  auto fail = [&parsed](const std::string& message) {
    parsed.error = message;
    return parsed;
  };

  bool formatGiven = false;
  bool colourGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto flag = [&]() { return !value.has_value(); };
    auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };

    if (name == "--help" || name == "-h") {
      if (!flag()) return fail("option --help takes no value");
      o.help = true;
    } else if (name == "--version") {
      if (!flag()) return fail("option --version takes no value");
      o.version = true;
    } else if (name == "--print") {
      if (!flag()) return fail("option --print takes no value");
      o.print = true;
    } else if (name == "--check-data") {
      if (!flag()) return fail("option --check-data takes no value");
      o.checkData = true;
    } else if (name == "--seed" || name == "--class" || name == "--size" || name == "--locality" ||
               name == "--time" || name == "--count" || name == "--format" || name == "--color" ||
               name == "--data-dir") {
      std::optional<std::string> v = takeValue();
      if (!v) return fail("option " + name + " needs a value");
      const std::string bad = "bad value for " + name + ": '" + *v + "'";
      if (name == "--seed") {
        auto n = parseWholeNumber(*v, 0, 4294967295);
        if (!n) return fail(bad + " (a whole number from 0 to 4294967295)");
        o.seed = static_cast<uint32_t>(*n);
      } else if (name == "--class") {
        if (!(o.settings.innClass = parseInnClass(*v))) return fail(bad + " (low, middle, high or 1..3)");
      } else if (name == "--size") {
        if (!(o.settings.innSize = parseInnSize(*v)))
          return fail(bad + " (small, medium, large, very-large or 1..4)");
      } else if (name == "--locality") {
        if (!(o.settings.locality = parseLocality(*v)))
          return fail(bad + " (no-locale, volokon, kaledia, greycloak, allacia, vallachai, tarkhe, "
                            "farhaven, drekmir or 0..8)");
      } else if (name == "--time") {
        if (!(o.settings.timeOfDay = parseTimeOfDay(*v)))
          return fail(bad + " (prime, tierce, sext, nones, vespers, compline, matins or 1..7)");
      } else if (name == "--count") {
        auto n = parseWholeNumber(*v, 1, 100000000);
        if (!n) return fail(bad + " (a whole number from 1)");
        o.count = *n;
      } else if (name == "--format") {
        auto format = parseExportFormat(*v);
        if (!format) return fail(bad + " (text, markdown, ansi or json)");
        o.format = *format;
        formatGiven = true;
      } else if (name == "--color") {
        auto colour = parseColourChoice(*v);
        if (!colour) return fail(bad + " (auto, always or never)");
        o.colour = *colour;
        colourGiven = true;
      } else {
        if (v->empty()) return fail(bad);
        o.dataDirectory = *v;
      }
    } else {
      return fail("unknown option '" + arguments[i] + "' (see hostelry --help)");
    }
  }
  if (o.count != 1 && !o.print) return fail("option --count goes with --print");
  if (formatGiven && !o.print) return fail("option --format goes with --print");
  if (colourGiven && !o.print) return fail("option --color goes with --print");
  if (o.checkData && o.print) return fail("options --check-data and --print do not go together");
  return parsed;
}

std::string usageText() {
  return "Usage: hostelry [OPTION]...\n"
         "Invents inns for fantasy role-playing games.\n"
         "\n"
         "Without --print the program shows its menu screen (an 80x25 terminal).\n"
         "\n"
         "  --seed N          roll from seed N (0..4294967295), so a run can be repeated\n"
         "  --class C         low, middle, high (or 1..3)\n"
         "  --size S          small, medium, large, very-large (or 1..4)\n"
         "  --locality L      no-locale, volokon, kaledia, greycloak, allacia, vallachai,\n"
         "                    tarkhe, farhaven, drekmir (or 0..8)\n"
         "  --time T          prime, tierce, sext, nones, vespers, compline, matins (or 1..7)\n"
         "  --data-dir DIR    read innname.txt and Menu.txt from DIR (default: .)\n"
         "  --print           write inns to standard output instead of showing the screen\n"
         "  --format F        with --print: text (the default), markdown, ansi (text in\n"
         "                    the screen's colours) or json (one object per line)\n"
         "  --color WHEN      with --format ansi: auto (colours only on a terminal, the\n"
         "                    default), always or never; NO_COLOR in the environment\n"
         "                    turns colours off\n"
         "  --count K         with --print: write K inns, each rolled as New Inn does\n"
         "  --check-data      check innname.txt and Menu.txt (in --data-dir) and list\n"
         "                    every problem as FILE:LINE: problem\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Exit status: 0 on success, 1 when a data file is missing or faulty (or\n"
         "--check-data found a problem) or output cannot be written, 2 for a bad\n"
         "command line or no terminal.\n";
}

}  // namespace hostelry
