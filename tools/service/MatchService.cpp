/*
 * Routes each request by its path and builds the answer. Health, configuration and pictures are
 * answered first and take no rate token; the three form endpoints then pass the address limit and
 * the form check before their own handler reads the fields. The handlers check fields from cheap
 * to costly, with ReplayCheck judging text, lesson numbers and replays, and touch the store last.
 * Uploads and seeded replays meet in Keep, so both are stored in the same shape. A refusal is an
 * ordinary response with a short text, not an exception.
 */
#include "MatchService.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

namespace pv::service {

namespace {

// The value of the first field with this name (text parts only unless `file`).
const FormField* Find(const ServiceRequest& r, std::string_view name, bool file = false) {
  for (const FormField& f : r.fields)
    if (f.name == name && f.isFile == file) return &f;
  return nullptr;
}

// A missing field and an empty one look the same to callers: FindMatch accepts an empty player id,
// ProcessMatch refuses it.
std::string Value(const ServiceRequest& r, std::string_view name) {
  const FormField* f = Find(r, name);
  return f ? f->value : std::string();
}

// A plain decimal index, nothing else around it.
std::optional<int> ParseIndex(const std::string& text) {
  int value = 0;
  // Six characters at most keep the value under 1000000, far from overflowing an int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  // "12" gives 12 and "007" gives 7. "12x" stops before the end and " 12" does not start with a
  // digit, so both are refused. A minus sign is parsed, which leaves the range check to the
  // caller.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The size is checked before the buffer is allocated, so an oversized file costs no memory. An
// empty file gives an empty string, not nullopt.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size, '\0');
  // Fails when the file became shorter after its size was taken, so a partly filled buffer is not
  // returned.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

// The comparison is case-sensitive: "a.png" is image/png, while "a.PNG" falls through to the
// general binary type.
std::string ContentTypeOf(std::string_view name) {
  auto ends = [&](std::string_view s) {
    return name.size() >= s.size() && name.substr(name.size() - s.size()) == s;
  };
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".png")) return "image/png";
  if (ends(".mp4")) return "video/mp4";
  return "application/octet-stream";
}

// A name as the operator gives pictures: letters, digits, dot, dash and underscore, not hidden.
bool IsPlainName(std::string_view name) {
  // Refusing a leading dot also rules out "." and "..", and the loop below lets no slash through.
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

// Typed text may hold line breaks and tabs; other control characters are refused.
bool IsCleanReview(std::string text) {
  // Works on a copy, so the stored review keeps its line breaks. One byte replaces one byte, which
  // leaves the length check true for the original text.
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return ReplayCheck::IsCleanText(text, MatchService::MAX_REVIEW_BYTES);
}

}  // namespace

// The limiters read the settings member, not the moved-from parameter. This relies on settings
// being declared before them in the class, since members are initialised in that order.
MatchService::MatchService(ServiceSettings s, std::unique_ptr<ReplayStore> st)
    : settings(std::move(s)),
      store(std::move(st)),
      byAddress(settings.addressRatePerMinute),
      byPlayer(settings.playerRatePerMinute) {}

ServiceResponse MatchService::Handle(const ServiceRequest& request) {
  const std::string& path = request.path;
  const bool post = request.method == "POST";
  // Answered for every method, without a rate token.
  if (path == HEALTH_PATH) return Health();
  if (path == CONFIG_PATH)
    return request.method == "GET" ? ServeConfig() : ServiceResponse::Text(405, "GET only");
  if (path.rfind(ADS_PATH, 0) == 0)
    return request.method == "GET" ? ServeAd(path.substr(std::char_traits<char>::length(ADS_PATH)))
                                   : ServiceResponse::Text(405, "GET only");
  // Path and method are settled before the limiter, so a 404 or 405 takes no token from the
  // address, while an unreadable form does.
  const bool known = path == MATCHFINDER_PATH || path == MATCHPROCESSOR_PATH || path == REVIEW_PATH;
  if (!known) return ServiceResponse::Text(404, "not found");
  if (!post) return ServiceResponse::Text(405, "POST only");
  if (!byAddress.Allow(request.address)) return ServiceResponse::Text(429, "too many requests");
  if (request.formUnreadable) return ServiceResponse::Text(400, "not a form");
  if (path == MATCHFINDER_PATH) return FindMatch(request);
  if (path == MATCHPROCESSOR_PATH) return ProcessMatch(request);
  return CollectReview(request);
}

ServiceResponse MatchService::FindMatch(const ServiceRequest& request) {
  if (Value(request, "action") != "randMatch") return ServiceResponse::Text(400, "unknown action");
  // An empty id is clean text and passes. Such a search skips the player limit below and counts
  // against the address only.
  const std::string playerId = Value(request, "playerId");
  if (!ReplayCheck::IsCleanText(playerId, settings.replayLimits.maxIdBytes))
    return ServiceResponse::Text(400, "bad player id");
  const auto map = ParseIndex(Value(request, "map"));
  // A search names no level, so level 0 is used to test the map alone.
  if (!map || !ReplayCheck::IsValidLesson(*map, 0)) return ServiceResponse::Text(400, "map out of range");
  // Searches and uploads draw on the same bucket: at 30 a minute, 20 uploads and 10 searches in
  // quick succession use it up.
  if (!playerId.empty() && !byPlayer.Allow("p:" + playerId))
    return ServiceResponse::Text(429, "too many requests");
  std::optional<std::string> body = store->RandomOpponent(*map, playerId);
  if (!body) return ServiceResponse::Text(404, "no match");
  return {200, "application/json", std::move(*body)};
}

ServiceResponse MatchService::ProcessMatch(const ServiceRequest& request) {
  if (Value(request, "action") != "uploadReplay") return ServiceResponse::Text(400, "unknown action");
  // The replay has to come as a file part; a text field called "file" is not found here.
  const FormField* file = Find(request, "file", true);
  if (!file) return ServiceResponse::Text(400, "no replay file");
  const std::string playerId = Value(request, "playerId");
  const std::string playerName = Value(request, "playerName");
  const ReplayLimits& limits = settings.replayLimits;
  if (playerId.empty() || playerName.empty() || !ReplayCheck::IsCleanText(playerId, limits.maxIdBytes) ||
      !ReplayCheck::IsCleanText(playerName, limits.maxNameBytes))
    return ServiceResponse::Text(400, "bad player id or name");
  const auto map = ParseIndex(Value(request, "map"));
  const auto level = ParseIndex(Value(request, "level"));
  if (!map || !level || !ReplayCheck::IsValidLesson(*map, *level))
    return ServiceResponse::Text(400, "map or level out of range");
  // Taken after the cheap field checks but before the replay is parsed, so a replay that is then
  // refused still costs the player a token.
  if (!byPlayer.Allow("p:" + playerId)) return ServiceResponse::Text(429, "too many requests");

  ReplayCheckResult checked = ReplayCheck::Check(file->value, limits);
  if (!checked.ok) return ServiceResponse::Text(400, checked.error);
  // The lesson named in the form must be the one inside the replay, whose numbers are the ones
  // Keep stores.
  if (checked.data.map != *map || checked.data.level != *level)
    return ServiceResponse::Text(400, "map or level differ from the replay's");
  if (!Keep(std::move(checked.data), playerId, playerName)) return ServiceResponse::Text(500, "not stored");
  return ServiceResponse::Text(200, "stored");
}

bool MatchService::Keep(ReplayData data, const std::string& playerId, const std::string& playerName) {
  // Opponents see the driver's name; the game-service id stays with the service.
  data.playerId.clear();
  data.playerName = playerName;
  // The store receives the id as a value of its own. The JSON body is built after the two changes
  // above, so it carries the given name and an empty id.
  return store->Put({playerId, playerName, data.map, data.level, data.xp, data.ToJSON()});
}

// Applies the same replay check as an upload, but no rate limit and no comparison with form
// fields.
bool MatchService::Seed(const std::string& playerId, const std::string& text, std::string& error) {
  ReplayCheckResult checked = ReplayCheck::Check(text, settings.replayLimits);
  if (!checked.ok) {
    error = checked.error;
    return false;
  }
  // Copied before the next statement moves checked.data away.
  const std::string name = checked.data.playerName.empty() ? "Pavolette" : checked.data.playerName;
  if (!Keep(std::move(checked.data), playerId, name)) {
    error = "not stored";
    return false;
  }
  return true;
}

ServiceResponse MatchService::CollectReview(const ServiceRequest& request) {
  const std::string app = Value(request, "app");
  const std::string review = Value(request, "review");
  if (app.empty() || !ReplayCheck::IsCleanText(app, 128)) return ServiceResponse::Text(400, "bad app");
  // The limit counts bytes, not letters: 4096 bytes hold 2048 letters of two bytes each.
  if (review.empty() || !IsCleanReview(review)) return ServiceResponse::Text(400, "bad review");
  if (!store->PutReview(app, review)) return ServiceResponse::Text(500, "not stored");
  return ServiceResponse::Text(200, "thanks");
}

// The file is read again for every request, so an edit shows without a restart. A document above
// MAX_FILE_BYTES is treated like a missing one.
ServiceResponse MatchService::ServeConfig() {
  // No document yet: an empty one, which leaves every default of the game in force.
  std::optional<std::string> doc = ReadWhole(settings.dataDir + CONFIG_FILE, MAX_FILE_BYTES);
  return {200, "application/json", doc ? std::move(*doc) : "{}"};
}

ServiceResponse MatchService::ServeAd(const std::string& name) {
  if (!IsPlainName(name)) return ServiceResponse::Text(404, "not found");
  // The path is built from the folder's own listing; the requested name is only compared.
  const std::filesystem::path folder = settings.dataDir + ADS_FOLDER;
  // With an error code, a missing folder gives an empty listing instead of an exception, and the
  // request ends in the 404 below.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().filename().string() != name) continue;
    std::optional<std::string> bytes = ReadWhole(entry.path(), MAX_FILE_BYTES);
    if (!bytes) break;
    return {200, ContentTypeOf(name), std::move(*bytes)};
  }
  return ServiceResponse::Text(404, "not found");
}

ServiceResponse MatchService::Health() {
  // A negative count is the store's sign of failure, which turns into a 503.
  const int64_t replays = store->ReplayCount();
  if (replays < 0) return ServiceResponse::Text(503, "store unavailable");
  return {200, "application/json",
          "{\"status\":\"ok\",\"replays\":" + std::to_string(replays) +
              ",\"reviews\":" + std::to_string(store->ReviewCount()) + "}\n"};
}

}  // namespace pv::service
