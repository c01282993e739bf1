#pragma once
// The outcome of a fallible platform call: a value, or an error text that the caller logs with its
// own tag. The type is [[nodiscard]], so a dropped outcome is a compiler warning:
//
//   Result<std::string> text = Files::ReadText(path);
//   if (!text) return Error(text.error());
//   Use(*text);
//
//   Status Save() { if (failed) return Error("disk full"); return {}; }
//
// `Error` converts to a failed Result of any type, so a failure passes up unchanged.
#include <optional>
#include <string>
#include <utility>

namespace pv {

struct Error {
  explicit Error(std::string message) : message(std::move(message)) {}
  std::string message;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : held(std::move(value)) {}  // NOLINT: a value is a success
  Result(Error failure) : message(std::move(failure.message)) {}

  bool ok() const { return held.has_value(); }
  explicit operator bool() const { return ok(); }
  // Why it failed; empty on success.
  const std::string& error() const { return message; }

  // The value; only on success.
  T& value() & { return *held; }
  const T& value() const& { return *held; }
  T&& value() && { return std::move(*held); }
  T& operator*() & { return *held; }
  const T& operator*() const& { return *held; }
  T* operator->() { return &*held; }
  const T* operator->() const { return &*held; }
  T ValueOr(T fallback) const& { return held ? *held : std::move(fallback); }

 private:
  std::optional<T> held;
  std::string message;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error failure) : failed(true), message(std::move(failure.message)) {}

  bool ok() const { return !failed; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return message; }

 private:
  bool failed = false;
  std::string message;
};

// Success or an error text, for calls with nothing to return.
using Status = Result<void>;

}  // namespace pv
