#include "platform/closed/AndroidCompanion.h"

namespace pv {

bool AndroidCompanion::CallStatic(const std::string& method, const std::vector<std::string>& args,
                                  std::string& error) {
  error = "no Android companion on this platform (" + method + ")";
  return false;
}

}  // namespace pv
