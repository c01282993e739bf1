/*
 * Checks the raw text tables beneath the localizator. Each of the ten language numbers must give a
 * table that, once loaded, holds one non-empty, valid UTF-8 text for every key; further tests pin
 * a few texts and the mapping between keys and names. Tables are used directly after a call to
 * Load, without choosing an active language first.
 */
#include <gtest/gtest.h>
#include <utf8proc.h>

#include "localization/Languages.h"
#include "localization/Localizator.h"

namespace pv {
namespace {

using Language = Localizator::Language;

bool IsValidUtf8(const std::string& s) {
  auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
  while (left > 0) {
    utf8proc_int32_t cp;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // utf8proc_iterate returns a negative code for bad bytes; stopping at 0 as well keeps the loop
    // from standing still.
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

TEST(LanguageTables, EveryTableHasExactlyOneTextForEveryKey) {
  for (int l = 0; l <= 9; ++l) {
    auto table = Localizator::CreateTable(static_cast<Language>(l));
    table->Load();
    SCOPED_TRACE(testing::Message() << "language " << l);
    // The count rules out stray entries and the loop below rules out gaps; one missing key plus
    // one stray entry would pass the count alone.
    EXPECT_EQ(table->dictionary.size(), static_cast<size_t>(LANG::KEY_COUNT));
    for (int k = 0; k < LANG::KEY_COUNT; ++k) {
      auto key = static_cast<LANG::Key>(k);
      std::string text = table->GetString(key);
      EXPECT_NE(text, table->missingTextString) << LANG::KeyName(key);
      EXPECT_FALSE(text.empty()) << LANG::KeyName(key);
      EXPECT_TRUE(IsValidUtf8(text)) << LANG::KeyName(key);
    }
  }
}

TEST(LanguageTables, TextsOfTheRulesAndResults) {
  ENG eng;
  eng.Load();
  GER ger;
  ger.Load();
  const struct {
    LANG::Key key;
    const char* eng;
    const char* ger;
  } cases[] = {
      {LANG::Key::STOP_ON_SIGN, "在停车标志前停车", "Anhalten am Stoppschild"},
      {LANG::Key::LETS_GO, "出发", "Los geht´s"},
      {LANG::Key::SPEED_LIMIT, "限速:你太快了", "Geschwindigkeitsbegrenzung: Sie sind zu schnell"},
      {LANG::Key::NO_MATCH, "没有发现匹配!", "keine spieler!"},
      {LANG::Key::DRIVING_SCHOOL_PASSED, "Pavolette", "Pavolette"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng.GetString(c.key), c.eng);
    EXPECT_EQ(ger.GetString(c.key), c.ger);
  }
}

TEST(LanguageTables, KeyNamesAreTheMemberNames) {
  EXPECT_EQ(LANG::KeyName(LANG::Key::PLAY), "PLAY");
  EXPECT_EQ(LANG::KeyName(LANG::Key::STOP_ON_SIGN), "STOP_ON_SIGN");
  EXPECT_EQ(LANG::KeyName(LANG::Key::WATCH_AD_PART2), "WATCH_AD_PART2");
  // KEY_COUNT is one past the last key and has an empty name.
  EXPECT_EQ(LANG::KeyName(static_cast<LANG::Key>(LANG::KEY_COUNT)), "");
  EXPECT_EQ(LANG::KeyFromName("SEATBELT"), LANG::Key::SEATBELT);
  // Names are matched with their case.
  EXPECT_FALSE(LANG::KeyFromName("seatbelt").has_value());
  // The base table has no texts.
  LANG base;
  base.Load();
  EXPECT_EQ(base.GetString(LANG::Key::PLAY), "missing");
}

}  // namespace
}  // namespace pv
