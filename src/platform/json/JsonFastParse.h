#pragma once
// A quick reader for the plain JSON that asset files hold: ASCII strings, short escapes, numbers
// that fit their type. It builds the very document nlohmann's parser would, or gives up (false)
// on anything else, valid or not, and the caller parses with nlohmann, which then also gives the
// error. So the quick path can never accept what the full parser refuses, nor read it differently.
#include <nlohmann/json.hpp>
#include <string_view>

namespace pv {

// True with `out` filled when the whole text is one value of the plain kind, nested at most
// `maxDepth` deep, without duplicate keys; false (and `out` unspecified) otherwise.
bool JsonFastParse(std::string_view text, int maxDepth, nlohmann::json& out);

}  // namespace pv
