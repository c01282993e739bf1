#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/json/JsonFastParse.h"

namespace pv {
namespace {
using Json = nlohmann::json;

// Builds the document like nlohmann's own DOM parser but stops at the depth limit and at
// non-finite numbers, before the document exists in a form that recursion could trip over.
class LimitedSax {
 public:
  LimitedSax(Json& result, int maxDepth) : dom(result, false), maxDepth(maxDepth) {}

  bool null() { return dom.null(); }
  bool boolean(bool v) { return dom.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    if (!std::isfinite(v)) return Fail("number out of range: " + s);
    return dom.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom.string(v); }
  bool binary(Json::binary_t& v) { return dom.binary(v); }
  bool start_object(std::size_t n) { return Enter() && dom.start_object(n); }
  bool key(Json::string_t& v) { return dom.key(v); }
  bool end_object() {
    --depth;
    return dom.end_object();
  }
  bool start_array(std::size_t n) { return Enter() && dom.start_array(n); }
  bool end_array() {
    --depth;
    return dom.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    if (error.empty()) error = e.what();
    return false;
  }

  std::string error;

 private:
  bool Enter() {
    if (++depth > maxDepth) return Fail("nesting deeper than " + std::to_string(maxDepth));
    return true;
  }
  bool Fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom;
  int maxDepth;
  int depth = 0;
};

template <class J>
std::string DumpSafely(const J& j, int indent) {
  try {
    return j.dump(indent, ' ', false, J::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}
}  // namespace

Result<Json> JsonParse(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return Error("text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                 std::to_string(limits.maxBytes));
  Json value;
  // Asset files are plain JSON that the quick reader takes whole; anything else, every error
  // included, goes through nlohmann's parser.
  if (JsonFastParse(text, limits.maxDepth, value)) return value;
  value = Json();
  LimitedSax sax(value, limits.maxDepth);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    // The SAX path reports through parse_error; this is a guard against anything else.
    if (sax.error.empty()) sax.error = e.what();
    ok = false;
  }
  if (!ok) return Error(sax.error.empty() ? "invalid JSON" : sax.error);
  return value;
}

Result<Json> JsonParseObject(std::string_view text, const JsonLimits& limits) {
  Result<Json> r = JsonParse(text, limits);
  if (r && !r->is_object()) return Error("not a JSON object");
  return r;
}

double JsonFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  // The shortest float text read as a double prints back as the same short text, and that double
  // narrows to the original float (checked for every float pattern class by the tests).
  double shortest = std::strtod(buffer, nullptr);
  if (static_cast<float>(shortest) != value) return static_cast<double>(value);
  return shortest;
}

bool JsonToFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Anything below the midpoint between the largest float and the next power of two rounds to a
  // finite float; at or above it the conversion would overflow.
  static const double LIMIT = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  if (!std::isfinite(d) || std::fabs(d) >= LIMIT) return false;
  out = static_cast<float>(d);
  return true;
}

std::string JsonDump(const nlohmann::json& j, int indent) {
  return DumpSafely(j, indent);
}
std::string JsonDump(const nlohmann::ordered_json& j, int indent) {
  return DumpSafely(j, indent);
}

}  // namespace pv
