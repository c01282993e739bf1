/*
 * Records each ad request in a capped in-memory list and passes interstitials, events and the
 * timer on to the publisher SDK. Native show and close requests are only recorded and logged.
 */
#include "core/controller/AdRequests.h"

#include "platform/closed/PublisherAdSdk.h"
#include "platform/log/Log.h"

namespace pv {

namespace {
std::vector<AdRequests::Request>& Requests() {
  static std::vector<AdRequests::Request> log;
  return log;
}
// Long sessions would otherwise grow the list without end.
constexpr size_t MAX_KEPT = 256;

void Add(AdRequests::Request r) {
  auto& log = Requests();
  // With 256 entries kept, the oldest is dropped before the new one goes in, so the list holds the
  // latest 256.
  if (log.size() >= MAX_KEPT) log.erase(log.begin());
  log.push_back(std::move(r));
}
}  // namespace

void AdRequests::Interstitial(int placement, float delay) {
  Add({"interstitial", placement, delay});
  Log::Infof("ads", "interstitial placement ", placement, " in ", delay, " s");
  // When the SDK has no interstitial ready at this moment the request stays recorded and is not
  // retried.
  if (PublisherAdSdk::IsAvailable() && PublisherAdSdk::IsInterstitialReady())
    PublisherAdSdk::ShowInterstitial(nullptr);
}

void AdRequests::Event(const std::string& code) {
  Add({"event:" + code, 0, 0});
  Log::Infof("ads", "event ", code);
  PublisherAdSdk::SendEvent(code);
}

void AdRequests::StartInterstitialTimer() {
  Add({"interstitial_timer", 0, 0});
  PublisherAdSdk::StartInterstitialTimer();
}

void AdRequests::ShowNative(const std::string& which) {
  Add({"native_show:" + which, 0, 0});
  Log::Infof("ads", "native advertisement ", which, " shown");
}

void AdRequests::CloseNative(const std::string& which) {
  Add({"native_close:" + which, 0, 0});
  Log::Infof("ads", "native advertisement ", which, " closed");
}

// This is the live list, not a copy: later requests change it and Reset empties it.
const std::vector<AdRequests::Request>& AdRequests::History() {
  return Requests();
}

void AdRequests::Reset() {
  Requests().clear();
}

}  // namespace pv
