#pragma once
// JSON parsing of outside input and safe writing.
//
// nlohmann-json recurses when it copies, compares or dumps a document, so documents from outside
// are parsed with a nesting limit (and a size cap) before anything else touches them. Numbers
// that do not fit a finite double ("1e999") are refused rather than turned into infinities.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/result/Result.h"

namespace pv {

struct JsonLimits {
  size_t maxBytes = 8u << 20;  // longest text accepted, in bytes
  int maxDepth = 32;           // deepest nesting of objects and arrays; the top level is depth 1
};

// Parses a whole text. Fails on invalid JSON, trailing content, a text longer than maxBytes,
// nesting deeper than maxDepth and numbers outside the double range.
Result<nlohmann::json> JsonParse(std::string_view text, const JsonLimits& limits = {});
// As JsonParse, and the top level must be an object.
Result<nlohmann::json> JsonParseObject(std::string_view text, const JsonLimits& limits = {});

// The double that prints as the shortest text giving back `value` as a 32-bit float ("0.1", not
// "0.10000000149011612"). Store a float field in a json document through this.
double JsonFloat(float value);
// Reads a JSON number as a 32-bit float; false when it is not a number or out of float range.
bool JsonToFloat(const nlohmann::json& j, float& out);

// Writes a document; compact when indent < 0. Invalid UTF-8 in strings becomes U+FFFD instead of
// throwing; a non-finite number is written as null.
std::string JsonDump(const nlohmann::json& j, int indent = -1);
std::string JsonDump(const nlohmann::ordered_json& j, int indent = -1);

}  // namespace pv
