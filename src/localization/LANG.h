#pragma once
// Base of the language tables: a dictionary from key name (e.g. "STOP_ON_SIGN") to text, filled
// by each language's Load.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pv {

class LANG {
 public:
  enum class Key : int32_t {
#define PV_LANG_KEY(name) name,
#include "localization/LangKeys.inc"
#undef PV_LANG_KEY
  };
  static constexpr int32_t KEY_COUNT = 0
#define PV_LANG_KEY(name) +1
#include "localization/LangKeys.inc"
#undef PV_LANG_KEY
      ;

  std::string missingTextString = "missing";
  std::unordered_map<std::string, std::string> dictionary;

  virtual ~LANG() = default;
  // Replaces the dictionary with this language's texts; the base has none.
  virtual void Load() {}
  // The text of the key as written in the table, or missingTextString (valid while the table is
  // unchanged).
  const std::string& GetString(Key key) const;

  // "STOP_ON_SIGN" for Key::STOP_ON_SIGN; empty for a value outside the enumeration.
  static std::string_view KeyName(Key key);
  static std::optional<Key> KeyFromName(std::string_view name);

 protected:
  // A dictionary from (key, text) pairs, keyed by the member names.
  static std::unordered_map<std::string, std::string> Texts(
      std::initializer_list<std::pair<Key, const char*>> entries);
};

}  // namespace pv
