#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "platform/json/JsonFastParse.h"
#include "platform/json/JsonIdentical.h"

namespace pv {
namespace {

// Either the quick reader gives up, or it reads exactly what nlohmann reads.
void ExpectAgrees(const std::string& text, bool quick) {
  SCOPED_TRACE(text);
  nlohmann::json fast;
  const bool took = JsonFastParse(text, 8, fast);
  EXPECT_EQ(took, quick);
  if (!took) return;
  nlohmann::json full = nlohmann::json::parse(text);
  EXPECT_TRUE(JsonIdentical(fast, full)) << fast.dump() << " vs " << full.dump();
}

TEST(JsonFastParse, ReadsPlainJsonAsNlohmannDoes) {
  const std::pair<std::string, bool> cases[] = {
      {R"({"objects": [{"name": "Tile0_1", "position": [-1111.5, 0.0, 3], "keep": true, "x": null}]})", true},
      {R"( [1, -1, 0, -0, 0.0, -0.0, 1e2, 1E-2, 2.5e+3, 18446744073709551615, -9223372036854775808] )", true},
      {R"({"b": 1, "a": {"z": [], "y": {}}, "c": false})", true},
      {R"(["a\"b\\c\/d\n\t\r\b\f", ""])", true},
      {"0.1", true},
      {"123456789012345678901234567890.5", true},
      {"4.9406564584124654e-324", true},
      {"2.2250738585072011e-308", true},
      {"1.7976931348623157e308", true},
      // Left to the full parser, which reads them or refuses them.
      {"18446744073709551616", false},  // past uint64: nlohmann makes it a double
      {"-9223372036854775809", false},
      {"1e999", false},
      {"1e-400", false},
      {R"({"a": 1, "a": 2})", false},
      {R"(["\u00e9"])", false},
      {"[\"\xc3\xa9\"]", false},
      {"[\"a\tb\"]", false},  // a raw control character
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[1e]", false},
      {"[+1]", false},
      {"[1,]", false},
      {R"({"a":1,})", false},
      {"[1] x", false},
      {"", false},
      {"tru", false},
      {"[[[[[[[[[]]]]]]]]]", false},  // deeper than 8
      {"/* c */ 1", false},
      {"NaN", false},
  };
  for (const auto& [text, quick] : cases) ExpectAgrees(text, quick);
  EXPECT_TRUE(JsonFastParse("[[[[[[[[]]]]]]]]", 8, *std::make_unique<nlohmann::json>()));
}

TEST(JsonFastParse, NumbersReadToTheSameBits) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-320, 308);
  for (int i = 0; i < 2000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*ge%d", 1 + i % 17, mantissa(random), exponent(random));
    nlohmann::json fast;
    if (!JsonFastParse(text, 8, fast)) continue;  // out of range: the full parser's to read
    nlohmann::json full = nlohmann::json::parse(text);
    ASSERT_TRUE(JsonIdentical(fast, full)) << text;
  }
  // Plain decimals, as asset files write them, with up to 20 digits after the point.
  std::uniform_real_distribution<double> magnitude(-5, 5);
  for (int i = 0; i < 4000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", i % 21, mantissa(random) * std::pow(10.0, magnitude(random)));
    nlohmann::json fast;
    ASSERT_TRUE(JsonFastParse(text, 8, fast)) << text;
    ASSERT_TRUE(JsonIdentical(fast, nlohmann::json::parse(text))) << text;
  }
}

}  // namespace
}  // namespace pv
