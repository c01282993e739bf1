#pragma once
// Unicode upper-casing of UTF-8 text: full mappings where one letter becomes two (ß → SS) and the
// Turkish dotted and dotless i when the text is Turkish. Bytes that are not valid UTF-8 are kept.
#include <string>
#include <string_view>

namespace pv {

enum class CaseRules { DEFAULT, TURKISH };

std::string ToUpperText(std::string_view text, CaseRules rules = CaseRules::DEFAULT);

}  // namespace pv
