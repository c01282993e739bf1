/*
 * Decides whether an uploaded text is a replay worth storing and turns it into ReplayData. Check
 * parses the JSON, reads the header fields with strict types, tests their text and lesson numbers,
 * then walks the samples in order, comparing each with the one before. The first broken rule ends
 * the work through Refuse, which carries the reason back. IsCleanText and IsValidLesson also serve
 * MatchService for form fields.
 */
#include "ReplayCheck.h"

#include <cmath>
#include <limits>

#include "core/MapSelector.h"
#include "platform/json/Json.h"

namespace pv::service {

namespace {

using Json = nlohmann::json;

bool GetString(const Json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool GetInt(const Json& o, const char* key, int32_t& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so the two kinds need separate range
  // tests. 2147483648 is refused here instead of wrapping to a negative number, and 3.0 is refused
  // above as a non-integer.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool GetFloat(const Json& o, const char* key, float& out) {
  auto it = o.find(key);
  return it != o.end() && it->is_number() && JsonToFloat(*it, out) && std::isfinite(out);
}

// A failed read can leave the sample partly filled, so the caller must drop it on false.
bool ReadSample(const Json& item, PlayerTransform& s) {
  if (!item.is_object()) return false;
  auto p = item.find("position");
  auto r = item.find("rotation");
  if (p == item.end() || !p->is_object() || r == item.end() || !r->is_object()) return false;
  return GetFloat(*p, "x", s.position.x) && GetFloat(*p, "y", s.position.y) &&
         GetFloat(*p, "z", s.position.z) && GetFloat(*r, "x", s.rotation.x) &&
         GetFloat(*r, "y", s.rotation.y) && GetFloat(*r, "z", s.rotation.z) &&
         GetFloat(*r, "w", s.rotation.w) && GetFloat(item, "timeDelta", s.timeDelta);
}

ReplayCheckResult Refuse(std::string why) {
  ReplayCheckResult r;
  r.error = std::move(why);
  return r;
}

// Length in bytes of the UTF-8 sequence starting with `lead`, 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to 0, as do the
  // continuation bytes 0x80 to 0xBF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool ReplayCheck::IsCleanText(std::string_view text, size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int n = SequenceLength(lead);
    if (n == 0 || i + n > text.size()) return false;
    // Keeps the payload bits of the lead byte. For the bytes C3 A9, n is 2 and the mask 0x1F,
    // leaving 3; the loop then forms 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point for each length, indexed by n. E0 80 80 decodes to 0, below 0x800, and
    // is refused as overlong; surrogates are refused as well.
    const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;  // control characters
    i += n;
  }
  return true;
}

bool ReplayCheck::IsValidLesson(int map, int level) {
  // The order matters: LevelsCount is asked only about a map already known to be valid.
  return MapSelector::IsValidMap(map) && level >= 0 && level < MapSelector::LevelsCount(map);
}

ReplayCheckResult ReplayCheck::Check(std::string_view text, const ReplayLimits& limits) {
  // Samples sit three levels deep; nothing in a replay goes deeper.
  Result<Json> parsed = JsonParseObject(text, JsonLimits{text.size() + 1, 4});
  if (!parsed) return Refuse("not a replay: " + parsed.error());
  const Json& root = *parsed;

  ReplayCheckResult r;
  ReplayData& d = r.data;
  if (!GetString(root, "playerId", d.playerId) || !GetString(root, "playerName", d.playerName) ||
      !GetInt(root, "vehicleId", d.vehicleId) || !GetInt(root, "activeColor", d.activeColor) ||
      !GetInt(root, "activeWheels", d.activeWheels) || !GetString(root, "licencePlate", d.licencePlate) ||
      !GetInt(root, "map", d.map) || !GetInt(root, "level", d.level) || !GetInt(root, "xp", d.xp))
    return Refuse("a replay field is missing or of the wrong type");
  if (!IsCleanText(d.playerId, limits.maxIdBytes) || !IsCleanText(d.playerName, limits.maxNameBytes) ||
      !IsCleanText(d.licencePlate, limits.maxPlateBytes))
    return Refuse("a text field is too long or holds control characters");
  if (!IsValidLesson(d.map, d.level)) return Refuse("map or level out of range");

  auto t = root.find("Transforms");
  if (t == root.end() || !t->is_array()) return Refuse("no samples");
  if (t->empty()) return Refuse("no samples");
  // Checked before reserve, so the sample count in the text cannot demand more memory than the
  // limit allows.
  if (t->size() > limits.maxSamples) return Refuse("too many samples");
  d.Transforms.reserve(t->size());
  for (const Json& item : *t) {
    PlayerTransform s;
    if (!ReadSample(item, s)) return Refuse("a sample is not a position, rotation and finite time step");
    const float q = s.rotation.x * s.rotation.x + s.rotation.y * s.rotation.y + s.rotation.z * s.rotation.z +
                    s.rotation.w * s.rotation.w;
    // The tolerance is on the squared length, so the length itself may lie between about 0.995 and
    // 1.005.
    if (std::fabs(q - 1.0f) > 0.01f) return Refuse("a rotation is not a unit quaternion");
    if (s.timeDelta < 0 || s.timeDelta > limits.maxTimeDelta) return Refuse("time step out of range");
    // The first sample has no predecessor, so its position is free and only its time step is
    // limited.
    if (!d.Transforms.empty()) {
      const PlayerTransform& prev = d.Transforms.back();
      // A move of 3 units in a step of 0.1 counts as speed 30. Zero steps take the first branch,
      // which keeps the division away from zero.
      const float distance = glm::length(s.position - prev.position);
      // A paused game keeps sampling with no time passing, and then the car stands still.
      if (s.timeDelta <= 0) {
        if (distance > 0) return Refuse("movement without time passing");
      } else if (distance / s.timeDelta > limits.maxSpeed) {
        return Refuse("movement faster than any car");
      }
    }
    d.Transforms.push_back(s);
  }
  // Reached only after every sample has passed.
  r.ok = true;
  return r;
}

}  // namespace pv::service
