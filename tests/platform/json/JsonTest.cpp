/*
 * Checks the JSON helpers from outside, by what they return and what text they write. Parsing runs
 * under byte and depth limits and reports failure through a Result, whose error text is empty
 * exactly when the parse succeeded. The float tests then send values through JsonFloat, JsonDump,
 * JsonParse and JsonToFloat in turn, so a fault in one stage shows as a changed bit at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "platform/json/Json.h"

namespace pv {
namespace {

// Depth 3 gives [[[]]], so the depth equals the number of arrays open at the innermost point.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonParse, RefusesWhatIsNotPlainBoundedJson) {
  JsonLimits small;
  small.maxBytes = 64;
  small.maxDepth = 4;
  struct Case {
    std::string text;
    bool ok;
  };
  // Cases sit on both sides of each limit: depth 4 passes and 5 fails, 64 bytes pass and 65 fail.
  // Objects count towards depth as arrays do, so three arrays, an object and an inner array make
  // 5. 1e308 fits a double, while 1e999 overflows and must be refused, not turned into infinity.
  const Case cases[] = {
      {R"({"a":[1,2,{"b":null}]})", true},
      {Nested(4), true},
      {Nested(5), false},
      {"[[[{\"a\":[1]}]]]", false},
      {std::string(64, ' ') + "1", false},  // one byte over the cap
      {std::string(63, ' ') + "1", true},
      {"1e308", true},
      {"1e999", false},
      {"-1e999", false},
      {"NaN", false},
      {"Infinity", false},
      {"{\"a\":1} x", false},
      {"{\"a\":1", false},
      {"", false},
      {"\"\xff\"", false},  // invalid UTF-8
  };
  for (const auto& c : cases) {
    Result<nlohmann::json> r = JsonParse(c.text, small);
    EXPECT_EQ(r.ok(), c.ok) << c.text << ": " << r.error();
    EXPECT_EQ(r.error().empty(), c.ok) << c.text;
  }
}

TEST(JsonParse, DeepDocumentsFailWithoutRecursing) {
  // Far deeper than a stack would survive if anything recursed over it.
  std::string deep = Nested(200000);
  JsonLimits limits;
  // The byte cap is raised to the document's full 400000 bytes, so that the nesting limit is what
  // refuses it.
  limits.maxBytes = deep.size();
  Result<nlohmann::json> r = JsonParse(deep, limits);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error().find("nesting"), std::string::npos) << r.error();
}

TEST(JsonParse, ObjectOnly) {
  EXPECT_TRUE(JsonParseObject("{}").ok());
  for (const char* text : {"[]", "3", "\"x\"", "null", "true"}) {
    Result<nlohmann::json> r = JsonParseObject(text);
    EXPECT_FALSE(r.ok()) << text;
    EXPECT_EQ(r.error(), "not a JSON object");
  }
}

// Compares the bytes because == treats 0.0f and -0.0f as equal, which would hide a lost sign.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(JsonFloat, EveryKindOfFloatReadsBackExactly) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.1f,
                               1.0f / 3.0f,
                               16777217.0f,
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::epsilon()};
  // A fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937 rng(47);
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Random bits can also form NaN or infinity, which JSON numbers cannot express.
    if (std::isfinite(f)) values.push_back(f);
  }
  for (float f : values) {
    nlohmann::json doc = JsonFloat(f);
    Result<nlohmann::json> back = JsonParse(JsonDump(doc));
    ASSERT_TRUE(back.ok());
    float read = 0;
    ASSERT_TRUE(JsonToFloat(back.value(), read));
    ASSERT_TRUE(SameBits(read, f)) << JsonDump(doc);
  }
  // Written in their short form, not as the nearest double.
  EXPECT_EQ(JsonDump(nlohmann::json(JsonFloat(0.1f))), "0.1");
  EXPECT_EQ(JsonDump(nlohmann::json(JsonFloat(-2.5f))), "-2.5");
}

TEST(JsonFloat, OutOfRangeNumbersAreNotFloats) {
  // The 7 shows that a failed conversion leaves the output untouched. 1e39 fits a double but is
  // above the largest float, about 3.4e38.
  float out = 7;
  EXPECT_FALSE(JsonToFloat(nlohmann::json(1e39), out));
  EXPECT_FALSE(JsonToFloat(nlohmann::json("1"), out));
  EXPECT_EQ(out, 7);
  EXPECT_TRUE(JsonToFloat(nlohmann::json(3), out));
  EXPECT_EQ(out, 3);
}

TEST(JsonDump, InvalidUtf8IsReplacedNotThrown) {
  nlohmann::json j = {{"name", std::string("bad \xff\xfe end")}};
  // Each of the two bad bytes becomes its own U+FFFD, written as ef bf bd.
  EXPECT_EQ(JsonDump(j), "{\"name\":\"bad \xef\xbf\xbd\xef\xbf\xbd end\"}");
  nlohmann::json inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(JsonDump(inf), "null");
}

}  // namespace
}  // namespace pv
