/*
 * Turns a replay record into compact JSON and back. Writing appends the text by hand, which fixes
 * the key order and gives floats their shortest exact form. Reading goes through stages that each
 * can refuse the text: size, parsing, the map, level and car indices, the number of samples, then
 * each sample's numbers. Wrongly typed or missing values are not refused but leave the field's
 * initial value, whereas a float out of range refuses the whole replay.
 */
#include "multiplayer/ReplayData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/MapSelector.h"
#include "core/VehicleData.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace pv {

namespace {

constexpr const char* TAG = "replay";

// The dump also adds the surrounding quotes and escapes quotes, backslashes and control
// characters, so callers append the result as it is.
void AppendString(std::string& out, const std::string& text) {
  // Invalid UTF-8 (a plate typed on a broken keyboard) becomes U+FFFD instead of failing the save.
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Shortest text that reads back as the same 32-bit float.
void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) value = 0;  // JSON has no NaN or infinity
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";  // "-0" would read back as the integer 0 and lose its sign
    return;
  }
  char buffer[32];
  // Without a precision, to_chars picks the fewest digits that restore the value, so 0.1f is
  // written as 0.1 and not as 0.10000000149. 32 characters hold the longest float.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The key is not escaped, so it must be a plain literal without quotes or backslashes.
void AppendKey(std::string& out, const char* key) {
  out += '"';
  out += key;
  out += "\":";
}

// The value of a key when it is there with the right type; otherwise the field keeps its value.
void Read(const nlohmann::json& object, const char* key, std::string& field) {
  auto it = object.find(key);
  if (it != object.end() && it->is_string()) field = it->get<std::string>();
}

// A value that is no integer (1.5, or even 1.0) or lies outside the 32-bit range leaves the field
// untouched and is not reported, unlike a float out of range.
void Read(const nlohmann::json& object, const char* key, int32_t& field) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return;
  // Large unsigned values are compared before any signed cast: 18446744073709551615 read as
  // int64_t would become -1 and pass the range check below.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) field = static_cast<int32_t>(v);
    return;
  }
  auto v = it->get<int64_t>();
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
    field = static_cast<int32_t>(v);
}

// False when the number does not fit a finite 32-bit float.
bool Read(const nlohmann::json& object, const char* key, float& field) {
  auto it = object.find(key);
  // A missing key or another type counts as success, so only a number that cannot be represented
  // makes the caller refuse the replay. Integers are numbers too: 3 is read as 3.0.
  if (it == object.end() || !it->is_number()) return true;
  return JsonToFloat(*it, field);
}

bool ReadSample(const nlohmann::json& item, PlayerTransform& sample) {
  if (!item.is_object()) return true;  // an odd entry keeps the sample's initial values
  bool ok = true;
  if (auto p = item.find("position"); p != item.end() && p->is_object()) {
    // The &= does not short-circuit: the remaining parts are still read after a failure, and one
    // false is enough to make the result false.
    ok &= Read(*p, "x", sample.position.x);
    ok &= Read(*p, "y", sample.position.y);
    ok &= Read(*p, "z", sample.position.z);
  }
  if (auto r = item.find("rotation"); r != item.end() && r->is_object()) {
    ok &= Read(*r, "x", sample.rotation.x);
    ok &= Read(*r, "y", sample.rotation.y);
    ok &= Read(*r, "z", sample.rotation.z);
    ok &= Read(*r, "w", sample.rotation.w);
  }
  ok &= Read(item, "timeDelta", sample.timeDelta);
  return ok;
}

// Why a read record cannot be played, or null when it can.
const char* Unplayable(const ReplayData& d) {
  // The map is checked first because the level's range is looked up by map. Keys missing from the
  // text arrive here as 0 and are checked like given values.
  if (!MapSelector::IsValidMap(d.map)) return "map out of range";
  if (d.level < 0 || d.level >= MapSelector::LevelsCount(d.map)) return "level out of range";
  if (!VehicleData::IsValidIndex(d.vehicleId)) return "car out of range";
  return nullptr;
}

}  // namespace

std::string ReplayData::ToJSON() const {
  std::string out;
  // Only an estimate to spare reallocations; longer names or samples still fit, as the string
  // grows when needed.
  out.reserve(256 + Transforms.size() * 128);
  out += '{';
  AppendKey(out, "playerId"), AppendString(out, playerId), out += ',';
  AppendKey(out, "playerName"), AppendString(out, playerName), out += ',';
  AppendKey(out, "vehicleId"), out += std::to_string(vehicleId), out += ',';
  AppendKey(out, "activeColor"), out += std::to_string(activeColor), out += ',';
  AppendKey(out, "activeWheels"), out += std::to_string(activeWheels), out += ',';
  AppendKey(out, "licencePlate"), AppendString(out, licencePlate), out += ',';
  AppendKey(out, "map"), out += std::to_string(map), out += ',';
  AppendKey(out, "level"), out += std::to_string(level), out += ',';
  AppendKey(out, "xp"), out += std::to_string(xp), out += ',';
  AppendKey(out, "Transforms");
  out += '[';
  for (size_t i = 0; i < Transforms.size(); ++i) {
    const PlayerTransform& t = Transforms[i];
    // A comma goes before each sample but the first, so an empty list gives "[]" and no comma
    // trails the last one.
    if (i) out += ',';
    out += "{\"position\":{\"x\":";
    AppendFloat(out, t.position.x);
    out += ",\"y\":";
    AppendFloat(out, t.position.y);
    out += ",\"z\":";
    AppendFloat(out, t.position.z);
    out += "},\"rotation\":{\"x\":";
    AppendFloat(out, t.rotation.x);
    out += ",\"y\":";
    AppendFloat(out, t.rotation.y);
    out += ",\"z\":";
    AppendFloat(out, t.rotation.z);
    out += ",\"w\":";
    AppendFloat(out, t.rotation.w);
    out += "},\"timeDelta\":";
    AppendFloat(out, t.timeDelta);
    out += '}';
  }
  out += "]}";
  return out;
}

std::optional<ReplayData> ReplayData::TryFromJSON(std::string_view jsonData) {
  // Checked before parsing, so an oversized text costs no parser time or memory.
  if (jsonData.size() > MAX_TEXT_BYTES) {
    Log::Warningf(TAG, "replay text too large (", jsonData.size(), " bytes)");
    return std::nullopt;
  }
  // Samples sit three levels deep; the limit keeps hostile nesting away from the recursive parser.
  Result<nlohmann::json> parsed = JsonParseObject(jsonData, JsonLimits{MAX_TEXT_BYTES, 8});
  if (!parsed) {
    Log::Warningf(TAG, "replay text is not a replay: ", parsed.error());
    return std::nullopt;
  }
  const nlohmann::json& root = *parsed;
  ReplayData data;
  Read(root, "playerId", data.playerId);
  Read(root, "playerName", data.playerName);
  Read(root, "vehicleId", data.vehicleId);
  Read(root, "activeColor", data.activeColor);
  Read(root, "activeWheels", data.activeWheels);
  Read(root, "licencePlate", data.licencePlate);
  Read(root, "map", data.map);
  Read(root, "level", data.level);
  Read(root, "xp", data.xp);
  if (const char* why = Unplayable(data)) {
    Log::Warningf(TAG, "replay refused: ", why, " (map ", data.map, ", level ", data.level, ", car ",
                  data.vehicleId, ")");
    return std::nullopt;
  }
  if (auto t = root.find("Transforms"); t != root.end() && t->is_array()) {
    // The count is checked before the reserve, so a refused list allocates no samples. Exactly
    // 12000 samples pass, 12001 do not.
    if (t->size() > MAX_SAMPLES) {
      Log::Warningf(TAG, "replay refused: ", t->size(), " samples, more than ", MAX_SAMPLES);
      return std::nullopt;
    }
    data.Transforms.reserve(t->size());
    for (const auto& item : *t) {
      // A fresh sample for each entry keeps values from leaking over: one without a rotation gets
      // the identity, not its predecessor's. An entry that is no object is still added, so the
      // list keeps its length.
      PlayerTransform sample;
      if (!ReadSample(item, sample)) {
        Log::Warning(TAG, "replay sample with a number out of range");
        return std::nullopt;
      }
      // Playback waits for these steps one after another, so time must not run backwards.
      if (sample.timeDelta < 0) {
        Log::Warning(TAG, "replay refused: a sample with a negative time step");
        return std::nullopt;
      }
      data.Transforms.push_back(sample);
    }
  }
  return data;
}

// Callers that must tell a refused text from a record with initial values need TryFromJSON.
ReplayData ReplayData::FromJSON(std::string_view jsonData) {
  return TryFromJSON(jsonData).value_or(ReplayData{});
}

}  // namespace pv
