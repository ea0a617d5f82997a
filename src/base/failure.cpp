// Failure kinds and the text of the failure report.
#include "base/failure.h"

namespace hostelry {

namespace {

// Code locations written in the report: one per failure kind, so that a
// report tells at a glance which path ended the program.
const char* codeLocation(FailureKind kind) {
  switch (kind) {
    case FailureKind::IllegalFunctionCall: return "1A05:0005";
    case FailureKind::FileNotFound: return "1A05:0035";
    case FailureKind::InputPastEndOfFile: return "1A05:003E";
    case FailureKind::DataFileError: return "1A05:0000";
  }
  return "0000:0000";
}

}  // namespace

ProgramFailure::ProgramFailure(FailureKind kind, std::string detail, std::string reason)
    : std::runtime_error(failureMessage(kind)), kind_(kind), detail_(std::move(detail)), reason_(std::move(reason)) {}

std::string failureMessage(FailureKind kind) {
  switch (kind) {
    case FailureKind::IllegalFunctionCall: return "Illegal function call";
    case FailureKind::FileNotFound: return "File not found";
    case FailureKind::InputPastEndOfFile: return "Input past end of file";
    case FailureKind::DataFileError: return "ERROR IN DATA FILE";
  }
  return "";
}

std::string failureReportLine(FailureKind kind) {
  std::string module = "HOSTELRY";
  module.resize(8, ' ');
  return failureMessage(kind) + " in module " + module + " at address " + codeLocation(kind);
}

void failIllegalFunctionCall() { throw ProgramFailure(FailureKind::IllegalFunctionCall); }

}  // namespace hostelry
