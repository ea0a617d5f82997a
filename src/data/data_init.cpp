// The copy of the installed data files.
#include "data/data_init.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/checked_output.h"
#include "base/cp437.h"
#include "data/data_check.h"
#include "data/data_format.h"
#include "data/field_reader.h"
#include "inn/recipe.h"

namespace hostelry {

namespace fs = std::filesystem;

namespace {

bool sameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) || fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

// The bytes a code page 437 file keeps as they are in its UTF-8 copy: those
// the reader gives a meaning of their own (tab, NUL, Ctrl-Z) and the line
// ends, which go their own way.
bool keptAsByte(unsigned char b) { return b == '\t' || b == '\0' || b == '\r' || b == '\n' || b == 0x1A; }

// Writes bytes to a new temporary file beside path and renames it into
// place; on any failure nothing is left behind.
Status writeInPlace(const std::string& path, const std::string& bytes) {
  try {
    writeFileReplacing(path, bytes);
  } catch (const WriteFailure& failure) {
    return Status::ioError(failure.what());
  }
  return Status::okStatus();
}

// FILE.bak, or FILE.bak.2, FILE.bak.3, ... when that is taken.
std::string backupName(const std::string& path) {
  std::error_code error;
  std::string name = path + ".bak";
  for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n) name = path + ".bak." + std::to_string(n);
  return name;
}

// Whether a file the user already has is worth keeping: not empty, and
// without an error the program would stop on.
bool isSound(const std::string& path, const char* name) {
  std::error_code error;
  if (fs::file_size(path, error) == 0 || error) return false;
  const FileCheck check = std::string(name) == kInnNameFileName ? inspectInnNameFile(path) : inspectMenuFile(path);
  return check.read && !check.hasErrors();
}

}  // namespace

std::string utf8Copy(const std::string& source) {
  const FieldReader reader(source);
  const bool fromCp437 = reader.encoding() == TextEncoding::CodePage437;
  // The quoted fields, whose line ends are part of their text.
  std::vector<std::pair<size_t, size_t>> quoted;
  FieldCursor c = reader.start();
  Text scratch;
  std::string_view text;
  FieldInfo info;
  while (reader.readField(c, scratch, text, &info))
    if (info.ledByQuote) quoted.push_back({info.begin, info.end});

  std::string out;
  out.reserve(source.size() + source.size() / 2);
  size_t nextQuoted = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    while (nextQuoted < quoted.size() && quoted[nextQuoted].second <= i) ++nextQuoted;
    const bool insideQuotes = nextQuoted < quoted.size() && quoted[nextQuoted].first <= i;
    const unsigned char b = static_cast<unsigned char>(source[i]);
    if ((b == '\r' || b == '\n') && !insideQuotes) {
      // CR LF, CR alone and LF alone each end a line: one LF.
      if (b == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
      out += '\n';
    } else if (!fromCp437 || (b >= 0x20 && b < 0x7F) || keptAsByte(b)) {
      out += static_cast<char>(b);
    } else {
      appendUtf8(out, cp437ToUnicode(b));
    }
  }
  return out;
}

DataInitReport initDataFiles(const DataSearchInputs& inputs, const std::string& destination, CopyEncoding encoding) {
  DataInitReport report;
  const auto failed = [&report](std::string line) {
    if (report.status.ok()) report.status = Status::ioError(line);
    report.lines.push_back(std::move(line));
  };
  const Result<std::string> user = userDataDirectory(inputs);
  if (destination.empty() && !user.ok()) {
    failed("hostelry: no directory to copy the data files to: HOME and XDG_DATA_HOME are unset; "
           "name one: hostelry --init-data DIR");
    return report;
  }
  const std::string target = destination.empty() ? *user : destination;
  // The installed and user data directories only, and not the target.
  DataSearchInputs installedOnly = inputs;
  installedOnly.dataDirOption.reset();
  installedOnly.dataDirVariable.reset();
  const DataFiles searchPath = dataSearchPath(installedOnly);
  std::vector<DataSearchEntry> sources;
  for (const DataSearchEntry& entry : searchPath.entries())
    if (isInstalledOrUserData(entry.origin) && !sameDirectory(entry.directory, target)) sources.push_back(entry);
  const DataFiles installed(sources);

  std::error_code error;
  fs::create_directories(target, error);
  if (error) {
    failed("hostelry: cannot make the directory " + target + ": " + error.message());
    return report;
  }
  for (const char* name : {kInnNameFileName, kMenuFileName}) {
    const std::string to = pathInDirectory(target, name);
    const bool there = fs::exists(fs::symlink_status(to, error));
    if (there && isSound(to, name)) {
      report.lines.push_back("hostelry: kept " + to + ", which is already there (move it away for a fresh copy)");
      continue;
    }
    const FoundDataFile from = installed.locate(name);
    if (!from.found) {
      failed("hostelry: no installed " + std::string(name) + " to copy; looked for " +
             (sources.empty() ? std::string("it in no directory") : installed.placesText(name)));
      continue;
    }
    Result<FieldReader> source = FieldReader::load(from.path);
    if (!source.ok()) {
      failed("hostelry: cannot copy " + from.path + ": " + source.status().message());
      continue;
    }
    const std::string& bytes = source->bytes();
    // The reader marks the Ctrl-Z it stops at; the copy is of the file.
    std::string original = bytes;
    if (source->endsAtCtrlZ()) original[source->textEnd()] = kCtrlZ;
    const std::string copy = encoding == CopyEncoding::Utf8 ? utf8Copy(original) : original;
    if (there) {
      // A file that would stop the program, or an empty one, is moved aside,
      // never overwritten.
      const std::string aside = backupName(to);
      if (::rename(to.c_str(), aside.c_str()) != 0) {
        failed("hostelry: cannot move " + to + " aside to " + aside + ": " + std::strerror(errno));
        continue;
      }
      report.lines.push_back("hostelry: moved " + to + ", which is empty or has errors, to " + aside);
    }
    const Status written = writeInPlace(to, copy);
    if (!written.ok()) {
      failed("hostelry: cannot copy " + from.path + " to " + to + ": " + written.message());
      continue;
    }
    report.lines.push_back("hostelry: copied " + from.path + " to " + to +
                           (encoding == CopyEncoding::Utf8 ? " (UTF-8, LF line ends)" : ""));
  }
  if (report.status.ok()) {
    const bool isUserDirectory = user.ok() && sameDirectory(target, *user);
    report.lines.push_back(
        isUserDirectory
            ? "hostelry: edit the data files in " + target + "; the program reads them from there in any directory "
                                                             "(a file in the current directory comes first)"
            : "hostelry: edit the data files in " + target + " and read them with --data-dir " +
                  shellQuoted(target) + " or HOSTELRY_DATA_DIR=" + shellQuoted(target));
  }
  return report;
}

}  // namespace hostelry
