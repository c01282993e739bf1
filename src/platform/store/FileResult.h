#pragma once
// Outcomes of file operations: success, or an error text that the caller logs with its own tag.
#include <string>
#include <utility>

namespace pv {

struct FileStatus {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static FileStatus Failure(std::string error) { return {false, std::move(error)}; }
};

template <class T>
struct FileResult {
  bool ok = false;
  T value{};
  std::string error;
  explicit operator bool() const { return ok; }
  static FileResult Success(T value) { return {true, std::move(value), {}}; }
  static FileResult Failure(std::string error) { return {false, T{}, std::move(error)}; }
};

}  // namespace pv
