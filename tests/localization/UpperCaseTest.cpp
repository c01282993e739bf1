/*
 * Checks upper-casing letter by letter for the game's languages, with the Turkish i rules as a
 * separate choice, and its behaviour on malformed input.
 */
#include <gtest/gtest.h>

#include "localization/UpperCase.h"

namespace pv {
namespace {

TEST(UpperCase, LettersOfTheGameLanguages) {
  // The result can have more letters than the input: ß becomes SS and the single character ﬃ
  // becomes FFI. Text without case, such as Chinese, comes back unchanged.
  const struct {
    const char* in;
    CaseRules rules;
    const char* out;
  } cases[] = {
      {"straße", CaseRules::DEFAULT, "STRASSE"},
      {"Glückwünsche", CaseRules::DEFAULT, "GLÜCKWÜNSCHE"},
      {"Später ärgern", CaseRules::DEFAULT, "SPÄTER ÄRGERN"},
      {"Los geht´s", CaseRules::DEFAULT, "LOS GEHT´S"},
      {"ﬁnal", CaseRules::DEFAULT, "FINAL"},
      {"ﬀ ﬃ ﬆ ŉ", CaseRules::DEFAULT, "FF FFI ST \u02BCN"},
      // Turkish: dotted i becomes İ, dotless ı becomes I.
      {"İleri çıkış", CaseRules::TURKISH, "İLERİ ÇIKIŞ"},
      {"sinyal kullanımı", CaseRules::TURKISH, "SİNYAL KULLANIMI"},
      {"sinyal", CaseRules::DEFAULT, "SINYAL"},
      {"Поехали, ёжик", CaseRules::DEFAULT, "ПОЕХАЛИ, ЁЖИК"},
      {"Čestitamo, đak", CaseRules::DEFAULT, "ČESTITAMO, ĐAK"},
      {"Félicitations", CaseRules::DEFAULT, "FÉLICITATIONS"},
      {"在停车标志前停车", CaseRules::DEFAULT, "在停车标志前停车"},
      {"", CaseRules::DEFAULT, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUpperText(c.in, c.rules), c.out) << c.in;
}

TEST(UpperCase, BytesThatAreNotUtf8AreKept) {
  // 0xff never occurs in UTF-8 and the final 0xc3 lacks its second byte. The literal is split
  // because "\xffc" would be read as one longer hex escape.
  std::string broken =
      "ab\xff"
      "c\xc3";
  EXPECT_EQ(ToUpperText(broken),
            "AB\xff"
            "C\xc3");
}

}  // namespace
}  // namespace pv
