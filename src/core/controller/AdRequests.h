#pragma once
// The publisher placements the game scene asks for (interstitials by placement number with a
// delay, the in-game native advertisement). The publisher's SDK is a closed component that this
// platform does not have: requests are logged, counted for tests, and never hold up the game.
#include <string>
#include <vector>

namespace pv {

class AdRequests {
 public:
  struct Request {
    std::string kind;  // "interstitial", "interstitial_timer", "event:CODE", "native_show", "native_close"
    int placement = 0;
    float delay = 0;  // seconds
  };

  static void Interstitial(int placement, float delay);
  // A numbered SDK event (the publisher's ad and rating flows key on them).
  static void Event(const std::string& code);
  // Starts the SDK's recurring interstitials.
  static void StartInterstitialTimer();
  static void ShowNative(const std::string& which);
  static void CloseNative(const std::string& which);

  // The requests of this run, oldest first (tests).
  static const std::vector<Request>& History();
  static void Reset();
};

}  // namespace pv
