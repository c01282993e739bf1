/*
 * Keeps the one shared settings object; Reset overwrites it in place, so references stay valid.
 */
#include "platform/vehicle/KVR_Settings.h"

namespace pv {
namespace {
KVR_Settings settings;
}

KVR_Settings& KVR_Settings::Instance() {
  return settings;
}
void KVR_Settings::Reset() {
  settings = KVR_Settings();
}

}  // namespace pv
