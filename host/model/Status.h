// Outcomes of document-model operations: a code for every expected failure, never an exception.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace host::model {

enum class Status {
    kOk,
    kBadHandle,      // null, disposed, from another document, or naming another kind of object
    kWrongArtKind,   // the art exists but the operation does not apply to its kind
    kBadParameter,   // an index, range, placement or value outside what the operation accepts
    kNotFound,       // a looked-up entry, layer or font is absent
    kWrongType,      // a dictionary or preference entry holds another type than asked for
    kNoBounds,       // the art has nothing to measure (an empty group, a path without segments)
    kRefused,        // the document's state forbids it (isolation mode, the last layer)
    kLimitReached,   // a handle table is full
    kFileError,      // a file could not be read or written
    kMalformedFile,  // a file was read but its content is not a valid document or store
};

// Short English name of a status, for messages and test output.
const char* StatusName(Status status);

// A value or the reason there is none; message carries detail for file errors.
template <class T>
class Result {
  public:
    Result(T value) : status_(Status::kOk), value_(std::move(value)) {}
    Result(Status status, std::string message = {})
        : status_(status), message_(std::move(message)) {}

    bool ok() const { return status_ == Status::kOk; }
    Status status() const { return status_; }
    const std::string& message() const { return message_; }
    // Only meaningful when ok().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

  private:
    Status status_;
    std::optional<T> value_;
    std::string message_;
};

// The outcome of an operation that gives nothing back but may explain a failure.
struct Outcome {
    Status status = Status::kOk;
    std::string message;
    bool ok() const { return status == Status::kOk; }
};

}  // namespace host::model
