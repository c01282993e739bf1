/*
 * Refuses each call with an error that names the requested method.
 */
#include "platform/closed/AndroidCompanion.h"

namespace pv {

Status AndroidCompanion::CallStatic(const std::string& method, const std::vector<std::string>&) {
  return Error("no Android companion on this platform (" + method + ")");
}

}  // namespace pv
