#pragma once
// The service's answers: the match finder and processor, the configuration document and its ad
// pictures (files an operator edits under the data folder), the review collector and a health
// check. Independent of the HTTP library, so the rules can be read in one place.
#include <memory>
#include <string>

#include "RateLimiter.h"
#include "ReplayCheck.h"
#include "ReplayStore.h"
#include "ServiceRequest.h"

namespace pv::service {

struct ServiceSettings {
  std::string dataDir;
  int addressRatePerMinute = 120;  // requests a minute from one address (0: no limit)
  int playerRatePerMinute = 30;    // uploads and searches a minute by one player (0: no limit)
  ReplayLimits replayLimits{};
};

class MatchService {
 public:
  static constexpr const char* MATCHFINDER_PATH = "/apps/api/pavolette/multiplayer/v1/matchfinder.php";
  static constexpr const char* MATCHPROCESSOR_PATH = "/apps/api/pavolette/multiplayer/v1/matchprocessor.php";
  static constexpr const char* CONFIG_PATH = "/apps/webconfigurator/android/api_v3.php";
  static constexpr const char* ADS_PATH = "/apps/webconfigurator/ads_480x320/";
  static constexpr const char* REVIEW_PATH = "/apps/reviews/collector.php";
  static constexpr const char* HEALTH_PATH = "/health";
  // Files the operator edits: the document and the picture folder, under the data folder.
  static constexpr const char* CONFIG_FILE = "/webconfig/api_v3.json";
  static constexpr const char* ADS_FOLDER = "/webconfig/ads_480x320";
  static constexpr size_t MAX_REVIEW_BYTES = 4096;
  static constexpr size_t MAX_FILE_BYTES = 8u << 20;  // largest document or picture served

  MatchService(ServiceSettings settings, std::unique_ptr<ReplayStore> store);

  ServiceResponse Handle(const ServiceRequest& request);
  // Stores a replay text from a trusted folder under the given player id; false when refused.
  bool Seed(const std::string& playerId, const std::string& text, std::string& error);
  ReplayStore& Store() { return *store; }

 private:
  ServiceResponse FindMatch(const ServiceRequest& request);
  ServiceResponse ProcessMatch(const ServiceRequest& request);
  ServiceResponse CollectReview(const ServiceRequest& request);
  ServiceResponse ServeConfig();
  ServiceResponse ServeAd(const std::string& name);
  ServiceResponse Health();
  // Stores a checked replay under the uploader's id and name (the id is not handed out again).
  bool Keep(ReplayData data, const std::string& playerId, const std::string& playerName);

  ServiceSettings settings;
  std::unique_ptr<ReplayStore> store;
  RateLimiter byAddress;
  RateLimiter byPlayer;
};

}  // namespace pv::service
