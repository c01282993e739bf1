/*
 * Maps key values to names and names to texts. The names are expanded from the same list as the
 * enumeration, so a key's value is also the index of its name.
 */
#include "localization/LANG.h"

#include <array>

namespace pv {

namespace {
constexpr std::array<std::string_view, LANG::KEY_COUNT> NAMES{
#define PV_LANG_KEY(name) #name,
#include "localization/LangKeys.inc"
#undef PV_LANG_KEY
};
}  // namespace

const std::string& LANG::GetString(Key key) const {
  auto it = dictionary.find(std::string(KeyName(key)));
  return it == dictionary.end() ? missingTextString : it->second;
}

std::unordered_map<std::string, std::string> LANG::Texts(
    std::initializer_list<std::pair<Key, const char*>> entries) {
  std::unordered_map<std::string, std::string> texts;
  texts.reserve(entries.size());
  // When a key is listed twice, the later text wins.
  for (const auto& [key, text] : entries) texts[std::string(KeyName(key))] = text;
  return texts;
}

std::string_view LANG::KeyName(Key key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < KEY_COUNT ? NAMES[i] : std::string_view();
}

std::optional<LANG::Key> LANG::KeyFromName(std::string_view name) {
  // A linear search; the match is exact, including case.
  for (int i = 0; i < KEY_COUNT; ++i)
    if (NAMES[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace pv
