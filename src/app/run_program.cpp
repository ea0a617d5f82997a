// The command line's runs: help and version, the data checker, --init-data,
// print mode and the menu screen.
//
// This is where a run ends: a ProgramFailure from a session is reported on
// the screen (or, in print mode, on standard error), the screen is given
// back, and the run ends with status 1.
#include "app/run_program.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/any_settings.h"
#include "app/command_line.h"
#include "app/failure_advice.h"
#include "app/failure_report.h"
#include "app/module_folder.h"
#include "app/note_files.h"
#include "app/roll_again.h"
#include "app/replay_progress.h"
#include "app/stop_signals.h"
#include "app/save_hook.h"
#include "app/inn_state.h"
#include "app/session.h"
#include "base/checked_output.h"
#include "base/cp437.h"
#include "data/data_check.h"
#include "data/data_digest.h"
#include "data/data_init.h"
#include "export/export_format.h"
#include "export/building_map.h"
#include "export/foundry_module.h"
#include "export/markdown_export.h"
#include "export/note_names.h"
#include "inn/floors.h"
#include "inn/recipe.h"

namespace hostelry {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultOutputWidth = 78;
constexpr int kNarrowestOutput = 20;  // a narrower terminal gets the default width

// The data search path of this run.
DataFiles dataFilesFor(const CommandLine& options) {
  return dataSearchPath(processSearchInputs(
      options.dataDirectory.empty() ? std::nullopt : std::optional<std::string>(options.dataDirectory)));
}

// A message for the terminal: every control character and stray byte of the
// names and arguments in it as \xNN, its line ends kept.
std::string shownLines(const std::string& text) {
  std::string out;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out += terminalSafe(text.substr(start, end - start)) + "\n";
  return out + terminalSafe(text.substr(start));
}

// The command that checks this run's data files, as the user would type it.
std::string checkCommand(const CommandLine& options) {
  std::string command = "hostelry --check-data";
  if (options.dataDirectory.empty()) return command;
  return command + " --data-dir " + shellQuoted(options.dataDirectory);
}

// The plain line after a failure, when a data file caused it.
void printAdvice(const ProgramFailure& failure, const DataFiles& files, const CommandLine& options) {
  const std::string advice = failureAdvice(failure, files, checkCommand(options));
  if (!advice.empty()) std::fprintf(stderr, "%s\n", shownLines(advice).c_str());
}

void printFailure(const ProgramFailure& failure, const DataFiles& files, const CommandLine& options) {
  std::fflush(stdout);
  std::string line = "hostelry: " +
                     (failure.kind() == FailureKind::DataFileError ? failureMessage(failure.kind())
                                                                   : failureReportLine(failure.kind()));
  if (!failure.detail().empty()) line += " (" + failure.detail() + ")";
  std::fprintf(stderr, "%s\n", shownLines(line).c_str());
  printAdvice(failure, files, options);
}

// The width prose is wrapped to: the terminal's when standard output is one.
int terminalWidth() {
  struct winsize size {};
  if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= kNarrowestOutput)
    return size.ws_col;
  return kDefaultOutputWidth;
}

// The digests of this run's data files, as a recipe names them.
struct DataDigests {
  std::string innNames;
  std::string menu;
};

DataDigests dataDigests(const DataFiles& files) {
  return DataDigests{dataFileDigest(files.innNames()), dataFileDigest(files.menu())};
}

// What --expect-data and --expect-version say, on standard error before
// anything else: the inn may differ from the one the recipe was made from.
void warnOfOtherMakers(const CommandLine& options, const DataFiles& files) {
  if (!options.expectVersion.empty() && options.expectVersion != HOSTELRY_VERSION)
    std::fprintf(stderr,
                 "hostelry: warning: this recipe was rolled by version %s and this is version %s; the inn may "
                 "differ\n",
                 terminalSafe(options.expectVersion).c_str(), HOSTELRY_VERSION);
  if (options.expectData.size() != 2) return;
  const DataDigests digests = dataDigests(files);
  const std::pair<const char*, const std::string*> found[] = {{kInnNameFileName, &digests.innNames},
                                                              {kMenuFileName, &digests.menu}};
  const std::string paths[] = {files.innNames(), files.menu()};
  for (size_t i = 0; i < 2; ++i) {
    if (digestMatches(options.expectData[i], *found[i].second)) continue;
    if (digestMatches(options.expectData[i], legacyDataFileDigest(paths[i]))) {
      std::fprintf(stderr,
                   "hostelry: warning: %s is the digest version %s gave this %s, which version %s names %s; the "
                   "tables are the same\n",
                   options.expectData[i].c_str(), kLegacyDigestVersion, found[i].first, HOSTELRY_VERSION,
                   found[i].second->c_str());
      continue;
    }
    std::fprintf(stderr,
                 "hostelry: warning: this recipe was rolled on another %s (%s; this one is %s); the inn may "
                 "differ\n",
                 found[i].first, options.expectData[i].c_str(),
                 found[i].second->empty() ? "not readable" : found[i].second->c_str());
  }
}

// The floors a map may show, in --floor's words: "ground, 1 and 2".
std::string floorWords(const BuildingFloors& floors) {
  std::string words;
  const int count = floors.floorCount();
  for (int level = 0; level < count; ++level)
    words += (level == 0 ? "" : level + 1 == count ? " and " : ", ") + floorWord(level);
  return words;
}

// Writes one inn to a new file in the --out directory and lists its path;
// a map, one file per floor (the one --floor names, else every floor), each
// floor above named as the ground floor's file with " (floor N)" after it.
Status writeOutFile(const CommandLine& options, NoteFolder& folder, ExportFormat format, const InnDocument& document,
                    int width) {
  const ExportFormatRow& row = exportFormatRow(format);
  std::string extension(row.extension);
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  std::vector<int> levels{options.floor.value_or(0)};
  for (int level = 1; row.mapsOneFloor && !options.floor && level < document.floors.floorCount(); ++level)
    levels.push_back(level);
  for (int level : levels) {
    std::string content;
    if (format == ExportFormat::Markdown) content = markdownFrontMatter(document);
    // Each file stands alone: written as the first inn of a run.
    ExportOptions asked{width, options.gridPixels, 1, options.mapStyle, !options.noGrid};
    asked.floor = level;
    content += exportInn(format, document, asked) + exportEnd(format);
    const std::string floor = level == 0 ? "" : " (" + floorName(level) + ")";
    const Result<std::string> written =
        folder.write(noteStem(document), noteAudience(format) + floor, extension, content);
    if (!written.ok()) return written.status();
    writeOutput(terminalSafe(*written) + "\n");
  }
  return Status::okStatus();
}

// The run as one Foundry module, a new folder in the --out directory,
// listed by its path once it is whole; written inn by inn as they are
// rolled. An interrupt stops it between two inns and leaves nothing.
int printFoundryModule(const CommandLine& options, InnState& program, const std::function<void(long)>& rollNext) {
  StopSignals signals;
  Status status;
  {
    Result<ModuleFolder> folder = ModuleFolder::claim(options.outDirectory, kFoundryModuleStem);
    status = folder.status();
    auto put = [&folder, &status](const std::vector<ModuleFile>& files) {
      for (const ModuleFile& f : files)
        if (status.ok()) status = f.append ? folder->append(f.path, f.bytes) : folder->write(f.path, f.bytes);
    };
    if (folder.ok()) {
      FoundryModule module(folder->name(), HOSTELRY_VERSION);
      for (long i = 1; i <= options.count && status.ok() && !signals.stopRequested(); ++i) {
        if (i > 1) rollNext(i);
        const InnDocument document = innDocument(program.recipe(), i, program.settings(), program.inn());
        // A scene for every floor, the ground floor first.
        std::vector<FloorMap> maps;
        for (int level = 0; level < std::max(1, document.floors.floorCount()); ++level)
          maps.push_back(buildingMap(document.map, document.floors, level));
        put(module.addInn(document, maps, MapLook{options.gridPixels, options.mapStyle, !options.noGrid}));
      }
      if (status.ok() && !signals.stopRequested()) put(module.finish());
      if (status.ok() && !signals.stopRequested()) {
        const Result<std::string> path = folder->commit();
        if (path.ok()) {
          writeOutput(terminalSafe(*path) + "\n");
          return 0;
        }
        status = path.status();
      }
    }
  }
  // Interrupted: the folder has removed itself; end as the signal ends.
  signals.raiseAgain();
  std::fflush(stdout);
  std::fprintf(stderr, "hostelry: %s\n", status.ok() ? "stopped; no module written" : status.message().c_str());
  return kExitFailure;
}

int runPrint(const CommandLine& options) {
  const char* noColor = std::getenv("NO_COLOR");
  // With --out the files are the output: an .ans file is made to hold
  // colours whatever standard output is (--color=never and NO_COLOR still
  // give plain text files), and prose is wrapped at the default width, not
  // this terminal's.
  const bool toFiles = !options.outDirectory.empty();
  const ExportFormat format = effectiveFormat(options.format, options.colour, noColor != nullptr && *noColor != '\0',
                                              toFiles || isatty(STDOUT_FILENO) != 0);
  const ExportFormatRow& row = exportFormatRow(format);
  const int width = proseWidth(row, options.wrap, toFiles ? kDefaultOutputWidth : terminalWidth());
  if (row.binary && options.outDirectory.empty() && isatty(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "hostelry: --format %s writes an image, which a terminal cannot show; redirect it to a file "
                 "(> inn%s) or write it with --out DIR\n",
                 std::string(row.word).c_str(), std::string(row.extension).c_str());
    return kExitUsage;
  }
  const DataFiles files = dataFilesFor(options);
  warnOfOtherMakers(options, files);
  // A setting given as "any" is drawn for each inn from the run's seed,
  // fixed first (from the clock when none is given) so that the recipes
  // name it.
  const bool anyGiven = anyIsGiven(options.anySetting);
  std::optional<uint32_t> seed = options.seed;
  if (anyGiven && !seed) {
    SeededRandom clock;
    clock.seedRandomFromClock();
    seed = clock.currentSeed();
  }
  SeededRandom random(seed);
  InnState program(random, files, settingsForInn(options.settings, options.anySetting, seed.value_or(0), 1),
                   options.draws);
  program.keepUndoHistory(false);
  // Each later inn is rolled as New Inn does, with a recipe of its own (and
  // its own settings where they are "any").
  auto rollNext = [&](long i) {
    if (!anyGiven) return program.rollNextOfRun();
    program.rollNextOfRun(
        settingsWith(program.settings(), settingsForInn(options.settings, options.anySetting, *seed, i)));
  };
  try {
    // A long recipe says how far it has come, on a terminal.
    ReplayProgress progress(isatty(STDERR_FILENO) ? stderr : nullptr);
    program.open(options.then, true, std::ref(progress));
    progress.finish();
    if (row.wholeFolder) return printFoundryModule(options, program, rollNext);
    NoteFolder folder(options.outDirectory);
    for (long i = 1; i <= options.count; ++i) {
      if (i > 1) rollNext(i);
      // The inn's document, built once for all that is written of it.
      const InnDocument document = innDocument(program.recipe(), i, program.settings(), program.inn());
      if (row.mapsOneFloor && options.floor && *options.floor >= document.floors.floorCount()) {
        std::fflush(stdout);
        std::fprintf(stderr, "hostelry: --floor %d: this inn has no %s; its floors are %s\n", *options.floor,
                     floorName(*options.floor).c_str(), floorWords(document.floors).c_str());
        return kExitUsage;
      }
      if (toFiles) {
        const Status status = writeOutFile(options, folder, format, document, width);
        if (!status.ok()) {
          std::fflush(stdout);
          std::fprintf(stderr, "hostelry: %s\n", status.message().c_str());
          return kExitFailure;
        }
        continue;
      }
      if (i == 1 && options.frontMatter) writeOutput(markdownFrontMatter(document));
      ExportOptions asked{width, options.gridPixels, i, options.mapStyle, !options.noGrid};
      asked.floor = options.floor.value_or(0);
      writeOutput(exportInn(format, document, asked));
    }
    if (!toFiles) writeOutput(exportEnd(format));
  } catch (const ProgramFailure& failure) {
    printFailure(failure, files, options);
    return kExitFailure;
  }
  return 0;
}

int runCheckData(const CommandLine& options) {
  const std::vector<FileCheck> checks = checkDataFiles(dataFilesFor(options));
  for (const std::string& line : checkReportLines(checks)) writeOutput(shownLines(line) + "\n");
  // The digests a recipe rolled on these files names them by.
  for (const std::string& line : digestReportLines(checks)) writeOutput(line + "\n");
  return allProblems(checks).empty() ? 0 : kExitFailure;
}

int runInteractive(const CommandLine& options, const std::string& invokedAs, const ScreenOpener& openScreen) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "hostelry: the menu screen needs a terminal on standard input and output;\n"
                 "use --print to write inns to standard output (see hostelry --help)\n");
    return kExitUsage;
  }
  // The data files are checked before the terminal is touched: an error that
  // some setting on the menu would meet ends the run here, with the
  // checker's lines, instead of ending a session later.
  const DataFiles files = dataFilesFor(options);
  warnOfOtherMakers(options, files);
  const std::vector<FileCheck> checks = checkDataFiles(files);
  if (hasErrors(checks)) {
    for (const std::string& line : checkReportLines(checks)) std::fprintf(stderr, "%s\n", shownLines(line).c_str());
    std::fprintf(stderr,
                 "hostelry: the data files have errors that would end the program; fix them (%s lists them), or "
                 "run hostelry --init-data for a fresh copy of the installed ones, or name another directory with "
                 "--data-dir DIR\n",
                 checkCommand(options).c_str());
    return kExitFailure;
  }
  std::unique_ptr<Backend> screen = openScreen();
  if (!screen) {
    // The screen opens on a terminal whose type is known and that can place
    // its cursor; say which of the two failed, in words the user can act on.
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0')
      std::fprintf(stderr,
                   "hostelry: cannot open the menu screen: TERM is not set; set it to your terminal's type (such as "
                   "xterm-256color), or use --print\n");
    else
      std::fprintf(stderr,
                   "hostelry: cannot open the menu screen on this terminal (TERM=%s): that type is unknown here or "
                   "cannot place the cursor; run it in a terminal such as xterm-256color, or use --print\n",
                   terminalSafe(type).c_str());
    return kExitUsage;
  }
  Console console(screen.get());
  Session session(console, options, files, true);
  SaveHook saveHook(options.saveTo, options.saveDirectory);
  Session::Hooks hooks;
  hooks.saver = [&saveHook](const InnState& state) { return saveHook.save(state); };
  const std::optional<ProgramFailure> failed = session.run(std::move(hooks));
  console.present();
  screen->restore();
  if (failed) {
    printAdvice(*failed, files, options);
    return kExitFailure;
  }
  // Below the last screen: how to roll the inn it shows again, as a command
  // that runs when pasted.
  std::error_code noDirectory;
  const char* path = std::getenv("PATH");
  const std::string name = programCommandName(invokedAs, path ? path : "",
                                              std::filesystem::current_path(noDirectory).string());
  // On the user's own tables the recipe names them (--expect-data): rolled
  // on others, it warns that the inn may differ.
  const std::string command = recipeCommand(session.state().recipe());
  writeOutput(rollAgainLines(command, name, terminalWidth()));
  // Files from two places that --data-dir cannot name at once: said beneath.
  const Recipe& recipe = session.state().recipe();
  writeOutput(recipeSourcesComment(recipe.innNamesFile.from, recipe.menuFile.from, terminalWidth()));
  return 0;
}

int run(const std::string& invokedAs, const std::vector<std::string>& arguments, const ScreenOpener& openScreen) {
  const Result<CommandLine> parsed = parseCommandLine(arguments);
  if (!parsed.ok()) {
    std::fprintf(stderr, "hostelry: %s\n", shownLines(parsed.status().message()).c_str());
    return kExitUsage;
  }
  const CommandLine& options = *parsed;
  if (options.help) {
    writeOutput(usageText());
    return 0;
  }
  if (options.version) {
    writeOutput(std::string("hostelry ") + HOSTELRY_VERSION + "\n");
    return 0;
  }
  if (options.checkData) return runCheckData(options);
  if (options.initData) {
    const DataInitReport report =
        initDataFiles(processSearchInputs(std::nullopt), options.initDataDirectory, options.initDataEncoding);
    for (const std::string& line : report.lines) writeOutput(shownLines(line) + "\n");
    return report.status.ok() ? 0 : kExitFailure;
  }
  return options.print ? runPrint(options) : runInteractive(options, invokedAs, openScreen);
}

}  // namespace

int runProgram(int argc, char** argv, const ScreenOpener& openScreen) {
  try {
    const int status = run(argc > 0 ? argv[0] : "hostelry", std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                           openScreen);
    finishOutput();
    return status;
  } catch (const WriteFailure& failure) {
    std::fprintf(stderr, "hostelry: %s\n", shownLines(failure.what()).c_str());
    return kExitFailure;
  }
}

}  // namespace hostelry
