#include "localization/UpperCase.h"

#include <utf8proc.h>

namespace pv {

namespace {

void Append(std::string& out, utf8proc_int32_t cp) {
  utf8proc_uint8_t buffer[4];
  utf8proc_ssize_t n = utf8proc_encode_char(cp, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

// Letters whose upper case is more than one letter (the unconditional full mappings that matter
// for the game's languages); utf8proc's simple mapping leaves them unchanged.
constexpr struct {
  utf8proc_int32_t letter;
  const char* upper;
} FULL_UPPER[] = {
    {0x00DF, "SS"},       // ß
    {0x0149, "\u02BCN"},  // ŉ
    {0xFB00, "FF"},       // ﬀ
    {0xFB01, "FI"},       // ﬁ
    {0xFB02, "FL"},       // ﬂ
    {0xFB03, "FFI"},      // ﬃ
    {0xFB04, "FFL"},      // ﬄ
    {0xFB05, "ST"},       // ﬅ
    {0xFB06, "ST"},       // ﬆ
};

bool AppendFullUpper(std::string& out, utf8proc_int32_t cp) {
  for (const auto& m : FULL_UPPER)
    if (m.letter == cp) {
      out += m.upper;
      return true;
    }
  return false;
}

}  // namespace

std::string ToUpperText(std::string_view text, CaseRules rules) {
  std::string out;
  out.reserve(text.size());
  auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {
      // Not UTF-8: keep the byte as it is rather than lose it.
      out.push_back(static_cast<char>(*p));
      ++p;
      --left;
      continue;
    }
    p += n;
    left -= n;
    if (rules == CaseRules::TURKISH && cp == 'i') {
      Append(out, 0x0130);  // İ
    } else if (!AppendFullUpper(out, cp)) {
      Append(out, utf8proc_toupper(cp));
    }
  }
  return out;
}

}  // namespace pv
