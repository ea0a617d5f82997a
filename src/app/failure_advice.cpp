// The plain words for a data file's failure.
#include "app/failure_advice.h"

namespace hostelry {

namespace {

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string failureAdvice(const ProgramFailure& failure, const DataFiles& files, const std::string& checkCommand) {
  const std::string& path = failure.detail();
  if (path.empty()) return "";
  const std::string name = baseName(path);
  const std::string fresh = "hostelry --init-data copies the installed data files to your data directory for "
                            "editing, and --data-dir DIR names another directory";
  switch (failure.kind()) {
    case FailureKind::FileNotFound:
      if (!failure.reason().empty())
        return "hostelry: the data file " + path + " " + failure.reason() + " (" + fresh + ").";
      return "hostelry: the data file " + name + " was not found; looked for " + files.placesText(name) +
             ". Put " + name + (files.entries().size() == 1 ? " there" : " in one of those places") + " (" +
             fresh + ").";
    case FailureKind::InputPastEndOfFile:
      return "hostelry: the data file " + path + " ends before the program had what it needed (a section missing "
             "and no END! line, or a list shorter than its count). Run " + checkCommand + " to see where; " + fresh +
             ".";
    case FailureKind::DataFileError:
      return "hostelry: the data file " + path + " lacks a section the program needed, or has a count that is no "
             "whole number from 0 to 32767. Run " + checkCommand + " to see where; " + fresh + ".";
    case FailureKind::IllegalFunctionCall: break;
  }
  return "";
}

}  // namespace hostelry
