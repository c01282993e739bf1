/*
 * Checks the conversion of plain structs to JSON text and back. A struct lists its fields in a
 * template method Fields, and RecordToJson and RecordFromJson both go through that list with a
 * visitor of their own. The tests cover the exact text written, what happens to missing and
 * unknown keys, errors that name the path of the bad value, the limits of number types, and the
 * size cap.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonRecord.h"
#include "platform/math/Math.h"

namespace pv {
namespace {

// An enum is written as its number, so RECORD appears as 1 in the text and renumbering would
// change what stored text means.
enum class Mode : int32_t { IDLE = 0, RECORD = 1 };

struct Sample {
  Vector3 position{0, 0, 0};
  // The constructor takes w first, so this is the identity rotation, whereas the JSON lists x, y,
  // z and then w.
  Quaternion rotation{1, 0, 0, 0};
  float timeDelta = 0;
  // The visitor gets each member by reference, so one list serves both writing and reading. The
  // order of the calls is the order of the keys in the text.
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("rotation", rotation);
    v("timeDelta", timeDelta);
  }
};

struct Drive {
  std::string playerName;
  int32_t vehicleId = 0;
  int32_t activeColor = -1;
  bool allow = true;
  Mode mode = Mode::IDLE;
  double reward = 10;
  std::vector<int32_t> tags;
  std::vector<Sample> samples;
  template <class V>
  void Fields(V& v) {
    v("playerName", playerName);
    v("vehicleId", vehicleId);
    v("activeColor", activeColor);
    v("allow", allow);
    v("mode", mode);
    v("reward", reward);
    v("tags", tags);
    // The key in the text need not match the member's name. Changing this string would make
    // existing text lose its samples without an error, as unknown keys are skipped.
    v("Transforms", samples);
  }
};

TEST(JsonRecord, WritesFieldsInOrderAndReadsThemBack) {
  Drive d;
  // The quotes must come out escaped, while the letter outside ASCII is written as it is.
  d.playerName = "Ana \"Č\"";
  d.vehicleId = 3;
  d.mode = Mode::RECORD;
  d.tags = {1, -2};
  d.samples.push_back({Vector3(1.5f, 0.1f, -3), Quaternion(0.7071068f, 0, 0.7071068f, 0), 0.1f});
  // Floats are written with just enough digits to read back as the same value, here 0.083333336,
  // which the exact comparisons below depend on.
  d.samples.push_back({Vector3(2, 0, -3), Quaternion(1, 0, 0, 0), 0.0833333358f});
  std::string text = RecordToJson(d);
  EXPECT_EQ(
      text,
      "{\"playerName\":\"Ana \\\"Č\\\"\",\"vehicleId\":3,\"activeColor\":-1,\"allow\":true,\"mode\":1,"
      "\"reward\":10.0,\"tags\":[1,-2],\"Transforms\":[{\"position\":{\"x\":1.5,\"y\":0.1,\"z\":-3.0},"
      "\"rotation\":{\"x\":0.0,\"y\":0.7071068,\"z\":0.0,\"w\":0.7071068},\"timeDelta\":0.1},"
      "{\"position\":{\"x\":2.0,\"y\":0.0,\"z\":-3.0},\"rotation\":{\"x\":0.0,\"y\":0.0,\"z\":0.0,\"w\":1.0},"
      "\"timeDelta\":0.083333336}]}");
  Drive back;
  Status s = RecordFromJson(text, back);
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(back.playerName, d.playerName);
  EXPECT_EQ(back.mode, Mode::RECORD);
  EXPECT_EQ(back.tags, d.tags);
  ASSERT_EQ(back.samples.size(), 2u);
  EXPECT_EQ(back.samples[0].position, d.samples[0].position);
  EXPECT_EQ(back.samples[0].rotation, d.samples[0].rotation);
  EXPECT_EQ(back.samples[1].timeDelta, d.samples[1].timeDelta);
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  Drive d;
  // This differs from the struct's own default of 10, so the check below shows that a missing key
  // keeps the value the record holds.
  d.reward = 25;
  Status s = RecordFromJson(
      R"({"vehicleId":2.0,"unknown":{"deep":[1,2,3]},"playerName":null,"Transforms":[{"timeDelta":2}]})", d);
  ASSERT_TRUE(s.ok()) << s.error();
  // The text says 2.0; a float without a fraction is accepted for an integer field.
  EXPECT_EQ(d.vehicleId, 2);
  EXPECT_EQ(d.activeColor, -1);
  EXPECT_EQ(d.playerName, "");
  EXPECT_EQ(d.reward, 25);
  EXPECT_TRUE(d.allow);
  ASSERT_EQ(d.samples.size(), 1u);
  EXPECT_EQ(d.samples[0].timeDelta, 2.0f);
  // Elements added while reading an array start from the defaults of their type, so the key
  // missing in the text leaves the identity rotation.
  EXPECT_EQ(d.samples[0].rotation, Quaternion(1, 0, 0, 0));
  EXPECT_TRUE(RecordFromJson("{}", d).ok());
}

TEST(JsonRecord, BadInputFailsAndLeavesTheRecordAlone) {
  struct Case {
    const char* text;
    const char* errorPart;
  };
  // The two long integers are one past either end of the int32 range. 1e39 is a valid double but
  // too large for a float, so the field refuses it with its path, while 1e999 does not even fit a
  // double and fails in the parser.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {"{\"vehicleId\":", "parse error"},
      {"{\"vehicleId\":\"3\"}", "\"vehicleId\": expected an integer"},
      {"{\"vehicleId\":2147483648}", "out of range"},
      {"{\"vehicleId\":-2147483649}", "out of range"},
      {"{\"vehicleId\":1.5}", "not an integer"},
      {"{\"vehicleId\":1e300}", "not an integer"},
      {"{\"allow\":1}", "expected true or false"},
      {"{\"tags\":{}}", "expected an array"},
      {"{\"Transforms\":[{\"timeDelta\":1e39}]}", "\"Transforms[0].timeDelta\": number out of float range"},
      {"{\"Transforms\":[{\"position\":{\"x\":\"1\"}}]}", "\"Transforms[0].position.x\""},
      {"{\"Transforms\":[{\"timeDelta\":1e999}]}", "overflow"},
  };
  for (const auto& c : cases) {
    Drive d;
    // Values other than the defaults reveal both a partial write and a reset of the record.
    d.vehicleId = 9;
    d.playerName = "kept";
    Status s = RecordFromJson(c.text, d);
    EXPECT_FALSE(s.ok()) << c.text;
    EXPECT_NE(s.error().find(c.errorPart), std::string::npos) << c.text << " gave " << s.error();
    EXPECT_EQ(d.vehicleId, 9) << c.text;
    EXPECT_EQ(d.playerName, "kept") << c.text;
    // The failing Transforms rows break inside their first element, and that half-read element
    // must not stay behind.
    EXPECT_TRUE(d.samples.empty());
  }
}

struct Wide {
  int64_t i = 0;
  uint64_t u = 0;
  template <class V>
  void Fields(V& v) {
    v("i", i);
    v("u", u);
  }
};

// Integral floats fill 64-bit fields up to, not including, 2^63 and 2^64.
TEST(JsonRecord, IntegralFloatsInto64BitFields) {
  struct Case {
    const char* text;
    bool ok;
    int64_t i;
    uint64_t u;
  };
  // 9223372036854774784 is the largest double below 2^63 and 18446744073709549568 the largest
  // below 2^64; the next doubles are the powers themselves and must be refused. 9.3e18 is too
  // large for int64_t but fits uint64_t.
  const Case cases[] = {
      {R"({"i":-9.223372036854775808e18})", true, std::numeric_limits<int64_t>::min(), 0},
      {R"({"i":9.223372036854774784e18})", true, 9223372036854774784, 0},
      {R"({"i":9.223372036854775808e18})", false, 0, 0},
      {R"({"u":9.3e18})", true, 0, 9300000000000000000u},
      {R"({"u":1.8446744073709549568e19})", true, 0, 18446744073709549568u},
      {R"({"u":1.8446744073709551616e19})", false, 0, 0},
      {R"({"u":-1.0})", false, 0, 0},
  };
  for (const auto& c : cases) {
    Wide w;
    Status s = RecordFromJson(c.text, w);
    EXPECT_EQ(s.ok(), c.ok) << c.text << ": " << s.error();
    // In the refused rows the expected value is 0, the default, so a failed read must leave the
    // field untouched.
    EXPECT_EQ(w.i, c.i) << c.text;
    EXPECT_EQ(w.u, c.u) << c.text;
  }
}

TEST(JsonRecord, SizeCapApplies) {
  Drive d;
  d.playerName = std::string(2000, 'x');
  std::string text = RecordToJson(d);
  JsonLimits limits;
  limits.maxBytes = 1000;
  EXPECT_FALSE(RecordFromJson(text, d, limits).ok());
  // The cap is inclusive: text of exactly maxBytes bytes is still read.
  limits.maxBytes = text.size();
  EXPECT_TRUE(RecordFromJson(text, d, limits).ok());
}

}  // namespace
}  // namespace pv
