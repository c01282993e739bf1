#pragma once
// The maker's Android companion, reached by static method name through the Android bridge. This
// build has no Android side: every call fails with a reason, so callers take their failure path.
#include <string>
#include <vector>

#include "platform/result/Result.h"

namespace pv {

class AndroidCompanion {
 public:
  // Calls a static method ("showInterstitial", "showRewardedAd", "trackEvent", "shareThisGame").
  // Fails with the reason when the call could not be made.
  static Status CallStatic(const std::string& method, const std::vector<std::string>& args);
  static bool IsAvailable() { return false; }
};

}  // namespace pv
