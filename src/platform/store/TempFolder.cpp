/*
 * Ties a uniquely named directory to an object's lifetime.
 */
#include "platform/store/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pv {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pavolette-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload reports failure without throwing from the destructor.
  std::filesystem::remove_all(path, ec);
}

}  // namespace pv
