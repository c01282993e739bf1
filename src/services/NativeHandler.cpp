#include "services/NativeHandler.h"

#include "platform/closed/AndroidCompanion.h"
#include "platform/log/Log.h"
#include "platform/system/Links.h"
#include "services/WebConfigurator.h"

namespace pv {

namespace {
constexpr const char* TAG = "ads";

struct State {
  // The earliest time, so the first break of a run always passes the spacing test.
  std::chrono::system_clock::time_point lastAdTime = std::chrono::system_clock::time_point::min();
  NativeHandler::AdBreakCallback adBreakCallback;
  NativeHandler::Clock clock;
  int interstitialRequests = 0;
};

State& S() {
  static State state;
  return state;
}

std::chrono::system_clock::time_point Now() {
  return S().clock ? S().clock() : std::chrono::system_clock::now();
}

Status Call(const std::string& method, const std::vector<std::string>& args) {
  return AndroidCompanion::CallStatic(method, args);
}

// A build without the companion shows no ads at all: that is its normal state, said only in verbose
// output. A companion that is there and fails is a fault worth a warning.
void ReportFailedCall(const Status& called) {
  if (AndroidCompanion::IsAvailable())
    Log::Warning(TAG, called.error());
  else
    Log::Info(TAG, called.error());
}
}  // namespace

void NativeHandler::OnBreak(Break which, AdBreakCallback callback) {
  const WebConfiguration& config = WebConfigurator::Instance().data;
  S().adBreakCallback = std::move(callback);
  switch (which) {
    case Break::MENU:
      ShowAd(config.menuBreak);
      break;
    case Break::GAME_ENTER:
      ShowAd(config.gameEnterBreak);
      break;
    case Break::GAME:
      ShowAd(config.gameBreak);
      break;
    case Break::GAME_EXIT:
      ShowAd(config.gameExitBreak);
      break;
    case Break::MENU_EXIT:
      ShowAd(config.menuExitBreak);
      break;
  }
}

void NativeHandler::OnMenuBreak(AdBreakCallback callback) {
  OnBreak(Break::MENU, std::move(callback));
}
void NativeHandler::OnGameEnter(AdBreakCallback callback) {
  OnBreak(Break::GAME_ENTER, std::move(callback));
}
void NativeHandler::OnGameBreak(AdBreakCallback callback) {
  OnBreak(Break::GAME, std::move(callback));
}
void NativeHandler::OnGameExit(AdBreakCallback callback) {
  OnBreak(Break::GAME_EXIT, std::move(callback));
}
void NativeHandler::OnMenuExit(AdBreakCallback callback) {
  OnBreak(Break::MENU_EXIT, std::move(callback));
}

bool NativeHandler::PassesSpacing() {
  if (!USE_TIME_CONTROL) return true;
  auto now = Now();
  // Compared in whole time points: the subtraction from the earliest time would overflow.
  if (now - std::chrono::duration<double>(NEXT_AD_TIME) > S().lastAdTime ||
      S().lastAdTime == std::chrono::system_clock::time_point::min()) {
    S().lastAdTime = now;
    return true;
  }
  return false;
}

void NativeHandler::ShowAd(int value) {
  // The test runs, and restarts the window, even for a break without an ad.
  bool passed = PassesSpacing();
  if (passed && value > 0)
    ShowInterstitial();
  else
    SendCallback();
}

void NativeHandler::ShowInterstitial() {
  ++S().interstitialRequests;
  if (Status called = Call("showInterstitial", {}); !called) {
    ReportFailedCall(called);
    SendCallback();
  }
}

void NativeHandler::ShowRewardedAd() {
  if (Status called = Call("showRewardedAd", {}); !called)
    Log::Error(TAG, "ShowRewardedAd " + called.error());
}

void NativeHandler::TrackEvent(const std::string& eventName, const std::string& eventValue) {
  if (Status called = Call("trackEvent", {eventName, eventValue}); !called) ReportFailedCall(called);
}

void NativeHandler::ShareThisGame() {
  if (Status called = Call("shareThisGame", {}); !called) {
    ReportFailedCall(called);
    SendCallback();
  }
}

bool NativeHandler::ToURL(const std::string& url) {
  return Links::Open(url);
}

void NativeHandler::SendCallback() {
  // Copied: the continuation may start the next break, which replaces the stored one.
  if (AdBreakCallback callback = S().adBreakCallback) callback();
}

void NativeHandler::SetClock(Clock clock) {
  S().clock = std::move(clock);
}

void NativeHandler::Reset() {
  Clock clock = std::move(S().clock);
  S() = State{};
  S().clock = std::move(clock);
}

int NativeHandler::InterstitialRequests() {
  return S().interstitialRequests;
}

}  // namespace pv
