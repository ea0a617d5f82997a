// The check of a data file: its byte scan, its table of fields, the check of
// the fields' contents, its layout check and the exploration of its reads,
// run in that order over one reading of the file; and the report of all the
// files' checks.
#include "data/data_check.h"

#include <algorithm>
#include <new>

#include "data/data_check_bytes.h"
#include "data/data_check_contents.h"
#include "data/data_check_fields.h"
#include "data/data_check_layout.h"
#include "data/data_check_problems.h"
#include "data/data_check_reads.h"
#include "data/data_format.h"
#include "data/field_reader.h"
#include "data/read_steps.h"

namespace hostelry {

namespace {

// A file without "END!": a search for a section it lacks runs off its end.
void checkTerminator(const FieldTable& fields, bool missingSection, ProblemList& problems) {
  if (fields.hasTerminator()) return;
  const std::string message = "the file has no \"" + std::string(kTerminatorField) + "\" line at its end; without it, ";
  if (missingSection)
    problems.error(fields.lastLine(), message + "the search for a missing section runs off the end");
  else
    problems.warn(fields.lastLine(), message + "a search for a section the file lacks would run off the end");
}

// The file's problems in line order.
FileCheck finish(FileCheck check, ProblemList& problems) {
  std::vector<DataProblem>& found = problems.problems();
  std::stable_sort(found.begin(), found.end(),
                   [](const DataProblem& a, const DataProblem& b) { return a.line < b.line; });
  check.problems = found;
  check.moreWarnings = problems.moreWarnings();
  return check;
}

// What each file's checks say of it: what a key is (for "... is not a
// locality the program knows"), and what an entry its display codes leave
// empty does.
struct FileWords {
  const char* keyNoun;
  const char* emptyEntry;
};
constexpr FileWords kNameFileWords = {
    "locality", "an inn given this name has none: its title reads \"(no name)\" and its entrance \"by the name "
                "of  with\""};
constexpr FileWords kMenuFileWords = {"course or class", "a dish drawn from it is shown as nothing"};

FileCheck checkFile(const std::string& path, const DataFileReads& reads, const FileWords& words) {
  ProblemList problems(path);
  FileCheck check;
  check.path = path;
  Result<FieldReader> loaded = FieldReader::load(path, kLargestCheckedFileSize);
  if (!loaded.ok()) {
    problems.error(0, loaded.status().message());
    return finish(std::move(check), problems);
  }
  const FieldReader reader = std::move(loaded).value();
  check.lineEnds = scanBytes(reader, problems);
  check.encoding = reader.encoding();
  if (const std::string utf16 = utf16Name(reader.bytes()); !utf16.empty())
    check.encodingText = utf16 + ", read as " + encodingName(check.encoding);
  FieldTable fields(reader);
  fields.read(problems);
  check.read = true;

  checkFieldContents(fields, words.emptyEntry, problems);
  LayoutCheck layout(fields, reads, words.keyNoun, problems);
  layout.check();
  checkTerminator(fields, layout.missingSection(), problems);
  const std::vector<ReadFailure> failures = ReadExploration(fields, reads).run();
  reconcile(failures, problems);
  for (const ReadFailure& f : failures) check.failingReads.push_back(f.read);
  return finish(std::move(check), problems);
}

// A check that ran out of memory ends with one error, never an abort.
template <typename Check>
FileCheck withinMemory(const std::string& path, Check check) {
  try {
    return check();
  } catch (const std::bad_alloc&) {
    FileCheck failed;
    failed.path = path;
    failed.problems.push_back({path, 0, "is too large to check in memory", Severity::Error});
    return failed;
  }
}

}  // namespace

std::string problemText(const DataProblem& p) {
  return p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) +
         (p.severity == Severity::Error ? ": error: " : ": warning: ") + p.message;
}

bool FileCheck::hasErrors() const {
  return std::any_of(problems.begin(), problems.end(),
                     [](const DataProblem& p) { return p.severity == Severity::Error; });
}

std::string FileCheck::summary() const {
  const size_t errors = static_cast<size_t>(std::count_if(
      problems.begin(), problems.end(), [](const DataProblem& p) { return p.severity == Severity::Error; }));
  const size_t warnings = problems.size() - errors + moreWarnings;
  std::string text = path + ": ";
  if (errors + warnings == 0) {
    text += "ok";
  } else {
    if (errors > 0) text += plural(errors, "error", "errors");
    if (errors > 0 && warnings > 0) text += ", ";
    if (warnings > 0) text += plural(warnings, "warning", "warnings");
  }
  if (read) text += " (" + (encodingText.empty() ? encodingName(encoding) : encodingText) + ", " + lineEnds + ")";
  return text;
}

FileCheck inspectInnNameFile(const std::string& path) {
  return withinMemory(path, [&] { return checkFile(path, kNameReads, kNameFileWords); });
}

FileCheck inspectMenuFile(const std::string& path) {
  return withinMemory(path, [&] { return checkFile(path, kMenuReads, kMenuFileWords); });
}

std::vector<DataProblem> checkInnNameFile(const std::string& path) { return inspectInnNameFile(path).problems; }
std::vector<DataProblem> checkMenuFile(const std::string& path) { return inspectMenuFile(path).problems; }

std::vector<FileCheck> checkDataFiles(const DataFiles& files) {
  std::vector<FileCheck> checks;
  for (const char* name : {kInnNameFileName, kMenuFileName}) {
    const FoundDataFile found = files.locate(name);
    if (!found.found && files.entries().size() > 1) {
      FileCheck missing;
      missing.path = name;
      missing.problems.push_back({name, 0, "not found; looked for " + files.placesText(name), Severity::Error});
      checks.push_back(std::move(missing));
      continue;
    }
    // A file of the current directory is named "./Menu.txt", so the report
    // says where it was read from.
    const std::string path = found.path.find('/') == std::string::npos ? "./" + found.path : found.path;
    checks.push_back(name == kInnNameFileName ? inspectInnNameFile(path) : inspectMenuFile(path));
  }
  return checks;
}

std::vector<DataProblem> allProblems(const std::vector<FileCheck>& checks) {
  std::vector<DataProblem> all;
  for (const FileCheck& c : checks) all.insert(all.end(), c.problems.begin(), c.problems.end());
  return all;
}

bool hasErrors(const std::vector<FileCheck>& checks) {
  return std::any_of(checks.begin(), checks.end(), [](const FileCheck& c) { return c.hasErrors(); });
}

std::vector<std::string> checkReportLines(const std::vector<FileCheck>& checks) {
  std::vector<std::string> lines;
  for (const FileCheck& c : checks) {
    for (const DataProblem& p : c.problems) lines.push_back(problemText(p));
    if (c.moreWarnings > 0)
      lines.push_back(c.path + ": " + plural(c.moreWarnings, "more warning", "more warnings") + " not listed");
    lines.push_back(c.summary());
  }
  return lines;
}

}  // namespace hostelry
