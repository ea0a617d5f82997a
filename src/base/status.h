// The result of an operation that can fail in an expected way.
//
// The helpers below the main loop (the command line, the data search path,
// the save file, copying the data files, the data-file checker) report what
// went wrong as a Status: ok, or a code and the one-line message a user
// reads. A Result<T> is a value or the Status that kept it from being made.
// Failures that end the program (a generator that meets a bad data file)
// stay ProgramFailure exceptions; a Status is for failures the caller
// handles.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace hostelry {

class Status {
 public:
  enum class Code {
    Ok,
    NotFound,         // a file or directory that is not there
    IoError,          // the system refused a read or write
    InvalidArgument,  // input the caller gave that cannot be used
    Corruption,       // a file that is there but is not in its format
  };

  // Ok.
  Status() = default;

  static Status okStatus() { return Status(); }
  static Status notFound(std::string message) { return Status(Code::NotFound, std::move(message)); }
  static Status ioError(std::string message) { return Status(Code::IoError, std::move(message)); }
  static Status invalidArgument(std::string message) {
    return Status(Code::InvalidArgument, std::move(message));
  }
  static Status corruption(std::string message) { return Status(Code::Corruption, std::move(message)); }

  bool ok() const { return code_ == Code::Ok; }
  Code code() const { return code_; }
  // The message without a line end; empty when ok.
  const std::string& message() const { return message_; }

  bool isNotFound() const { return code_ == Code::NotFound; }
  bool isIoError() const { return code_ == Code::IoError; }
  bool isInvalidArgument() const { return code_ == Code::InvalidArgument; }
  bool isCorruption() const { return code_ == Code::Corruption; }

 private:
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

  Code code_ = Code::Ok;
  std::string message_;
};

// A value, or the failure that kept it from being made. Made from a value it
// is ok; made from a Status it must be a failure (an ok Status without a
// value is a fault of the caller and is turned into an IoError).
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status status) : status_(std::move(status)) {
    if (status_.ok()) status_ = Status::ioError("no value");
  }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }

  // The value; only when ok().
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace hostelry
