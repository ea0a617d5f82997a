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

#include "base/status.h"
#include "data/data_init.h"
#include "export/export_format.h"
#include "app/any_settings.h"
#include "inn/settings.h"

namespace hostelry {

struct CommandLine {
  std::optional<uint32_t> seed;
  std::optional<uint64_t> draws;  // --draws: where the first inn begins (with --seed)
  SettingOverrides settings;
  AnySettings anySetting{};  // --class any ...: each printed inn draws its own value
  std::string dataDirectory;  // --data-dir; empty: the data search path
  bool print = false;
  ExportFormat format = ExportFormat::Text;
  ColourChoice colour = ColourChoice::Auto;
  long count = 1;
  int gridPixels = kDefaultMapPixels;  // --grid-px: a battle map's pixels to the square
  std::optional<int> floor;            // --floor: the floor a map shows (0 ground); none: every floor to --out
  MapStyle mapStyle = MapStyle::Color;  // --map-style: the maps' look
  bool noGrid = false;                  // --no-grid: the maps without their grid lines
  std::vector<int16_t> then;  // --then: menu choices made after start-up
  std::string saveTo;         // --save-to: where S saves; empty: the default file
  bool frontMatter = false;   // --front-matter: markdown starts with a YAML block
  std::optional<int> wrap;    // --wrap N: the width prose is hard-wrapped at
  std::string outDirectory;   // --out: one file per printed inn in this directory
  std::string saveDirectory;  // --save-dir: S writes one note per inn in this directory
  std::vector<std::string> expectData;  // --expect-data: the digests the recipe was rolled on
  std::string expectVersion;            // --expect-version: the version it was rolled by
  bool checkData = false;
  bool initData = false;          // --init-data: copy the installed data files
  std::string initDataDirectory;  // its DIR; empty: the user's data directory
  CopyEncoding initDataEncoding = CopyEncoding::Utf8;  // --encoding: how --init-data writes the copies
  bool help = false;
  bool version = false;
};

// The options of the arguments, or an InvalidArgument whose message is the
// one line a user is told of what is wrong ("unknown option '--x' (see
// hostelry --help)").
Result<CommandLine> parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string usageText();

// What an option's value is, for the shells' completion.
enum class OptionValue {
  None,       // a flag
  Number,     // a whole number: nothing to offer
  Words,      // one of its words
  Choices,    // a comma-separated list of choices, each NAME or NAME*K
  Directory,  // a directory's name
  File,       // a file's name
};

// An option as the completions offer it, in the order --help lists them.
struct OptionSummary {
  std::string name;                // "--class"
  std::string alias;               // "-h", or empty
  std::string brief;               // a few words on what it does
  OptionValue value;
  bool valueOptional;              // the value may be left out (--init-data)
  std::vector<std::string> words;  // Words: what the value may be, in order
};
std::vector<OptionSummary> optionSummaries();

}  // namespace hostelry
