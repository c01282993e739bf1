/*
 * Checks form encoding for single components and for whole field lists, down to the exact output
 * bytes.
 */
#include <gtest/gtest.h>

#include "platform/net/FormEncoding.h"

namespace pv {
namespace {

TEST(FormEncoding, EncodesLikeBrowsers) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A space becomes a plus, so a real plus has to be escaped as %2B. Text beyond ASCII is escaped
  // byte by byte from its UTF-8 form.
  const Case cases[] = {
      {"randMatch", "randMatch"},
      {"a b", "a+b"},
      {"a+b", "a%2Bb"},
      {"x&y=z", "x%26y%3Dz"},
      {"keep*-._", "keep*-._"},
      {"~!'()", "%7E%21%27%28%29"},
      {"/?#%", "%2F%3F%23%25"},
      {"\xc3\xa9\xe4\xb8\xad", "%C3%A9%E4%B8%AD"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormEncodeComponent(c.in), c.out) << c.in;
  // The explicit length keeps the NUL inside the string; without it the text would end after the
  // a.
  std::string withNul("a\0b", 3);
  EXPECT_EQ(FormEncodeComponent(withNul), "a%00b");
}

TEST(FormEncoding, KeepsFieldOrderAndRepeats) {
  EXPECT_EQ(FormEncode({{"action", "randMatch"}, {"playerId", "p 1"}, {"map", "2"}, {"map", "3"}}),
            "action=randMatch&playerId=p+1&map=2&map=3");
  EXPECT_EQ(FormEncode({}), "");
  EXPECT_EQ(FormEncode({{"empty", ""}}), "empty=");
}

}  // namespace
}  // namespace pv
