// eng::Status and eng::Result<T>: how a call whose failure has an outside cause (a file, a setting,
// content, a saved record) reports it. A failure carries one message that names what went wrong and
// where ("cannot open /x/prefs.json for writing: Permission denied"); the caller decides whether it
// is logged, retried or passed on. Programmer errors are not reported this way: see ENG_EXPECT in
// Expect.h. Exceptions stay inside JSON parsing and where a save's failed write must end the step.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace eng {

struct Status {
    std::string error;  // empty: success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static Status Ok() { return {}; }
    static Status Fail(std::string message) { return Status{std::move(message)}; }
};

// A value, or the message of why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}  // NOLINT: a value converts implicitly
    // From a failed status (an ok status here is a programmer error and reads as "unknown failure").
    Result(Status failure) : _error(failure.ok() ? "unknown failure" : std::move(failure.error)) {}  // NOLINT

    static Result Fail(std::string message) { return Result(Status::Fail(std::move(message))); }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }
    Status status() const { return ok() ? Status::Ok() : Status::Fail(_error); }

    T& value() & { return *_value; }
    const T& value() const& { return *_value; }
    T&& value() && { return std::move(*_value); }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }
    T& operator*() & { return *_value; }
    const T& operator*() const& { return *_value; }
    T value_or(T fallback) const& { return ok() ? *_value : std::move(fallback); }

private:
    std::optional<T> _value;
    std::string _error;
};

}  // namespace eng
