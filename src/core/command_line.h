// The command line.
//
// Without arguments the program shows its menu screen. Options fix the
// seed and the settings of the first inn, name the data directory, or turn
// the program into a generator that writes inns to standard output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/export_format.h"
#include "core/main_program.h"

namespace hostelry {

struct CommandLine {
  std::optional<uint32_t> seed;
  SettingOverrides settings;
  std::string dataDirectory = ".";
  bool print = false;
  ExportFormat format = ExportFormat::Text;
  ColourChoice colour = ColourChoice::Auto;
  long count = 1;
  bool checkData = false;
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the command line is good
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string usageText();

// A setting named on the command line: a word (case-insensitive) or its number.
std::optional<int16_t> parseInnClass(const std::string& value);
std::optional<int16_t> parseInnSize(const std::string& value);
std::optional<int16_t> parseLocality(const std::string& value);
std::optional<int16_t> parseTimeOfDay(const std::string& value);

// The words that name each setting value on the command line ("middle",
// "very-large", "no-locale", "vespers"), index as in the word tables.
std::string innClassOption(int innClass);
std::string innSizeOption(int innSize);
std::string localityOption(int locality);
std::string timeOfDayOption(int timeOfDay);

}  // namespace hostelry
