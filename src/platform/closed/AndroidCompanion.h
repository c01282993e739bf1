#pragma once
// The maker's Android companion, reached by static method name through the Android bridge. This
// build has no Android side: every call fails with a reason, so callers take their failure path.
#include <string>
#include <vector>

namespace pv {

class AndroidCompanion {
 public:
  // Calls a static method ("showInterstitial", "showRewardedAd", "trackEvent", "shareThisGame").
  // False with the reason in `error` when the call could not be made.
  static bool CallStatic(const std::string& method, const std::vector<std::string>& args, std::string& error);
  static bool IsAvailable() { return false; }
};

}  // namespace pv
