// Program failures.
//
// No failure is caught or retried inside the program: an operation that meets
// an argument outside its limits, a missing data file, a data file that ends
// too early, or a data file without a wanted section throws ProgramFailure.
// It is caught where a session ends (app/session.cpp), which writes the
// failure report to the console (reportFailure), and in print mode
// (app/run_program.cpp), which writes it to standard error; the run then
// gives the screen back and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace hostelry {

enum class FailureKind {
  IllegalFunctionCall,  // an argument outside the limits of a console or text operation
  FileNotFound,         // a data file is missing
  InputPastEndOfFile,   // a data file ends before the field a read wants
  DataFileError,        // a wanted section is missing before "END!" (or a bad count)
};

class ProgramFailure : public std::runtime_error {
 public:
  ProgramFailure(FailureKind kind, std::string detail = "", std::string reason = "");
  FailureKind kind() const { return kind_; }
  // Where the failure came from, for the print-mode message ("Menu.txt").
  const std::string& detail() const { return detail_; }
  // For a data file that is there but cannot be read, why, in the words of
  // the checker ("cannot be opened: Permission denied", "is not a regular
  // file"); empty otherwise.
  const std::string& reason() const { return reason_; }

 private:
  FailureKind kind_;
  std::string detail_;
  std::string reason_;
};

// The message of the failure report: "Illegal function call", "File not
// found", "Input past end of file" or "ERROR IN DATA FILE".
std::string failureMessage(FailureKind kind);

// The report line without the line ends around it:
// message + " in module HOSTELRY at address XXXX:XXXX".
std::string failureReportLine(FailureKind kind);

[[noreturn]] void failIllegalFunctionCall();

}  // namespace hostelry
