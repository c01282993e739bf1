#pragma once
// The localization service: one active language table; every text handed out is upper case.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "localization/LANG.h"
#include "platform/system/DeviceLanguage.h"

namespace pv {

class Localizator {
 public:
  enum class Language : int32_t {
    NOT_SET = -1,
    ENG = 0,
    GER = 1,
    CRO = 2,
    NL = 3,
    ESP = 4,
    FRA = 5,
    ITA = 6,
    SWE = 7,
    TUR = 8,
    RUS = 9,
  };
  static constexpr const char* PREFS_LANG = "prefs_lang";

  // The active table; never null after construction.
  std::unique_ptr<LANG> lang;

  // Created on first use, with the stored language loaded.
  static Localizator& Instance();
  // Drops the shared service (tests; a fresh process).
  static void Reset();

  // The active table's text for the key, upper-cased by the rules of the active language.
  std::string GetString(LANG::Key key) const;
  std::string GetString(int stringId) const;
  // The language of the active table (ENG for an unknown stored value).
  Language ActiveLanguage() const { return active; }

  // Stored language, -1 when none is stored.
  static int GetLanguage();
  // Stores the language and flushes the store; does not reload.
  static void SetLanguage(int lang);
  // Loads the table of the stored language; stored values outside 0..9 select ENG.
  void Reload();

  // The language change of the settings: a value outside 0..9 becomes ENG; store, reload, then
  // tell every listener (scene labels refresh themselves).
  static void ChangeLanguage(int value);
  // On first start only (stored language -1): the device language picks the table.
  static void ChooseFirstStartLanguage();

  // The table for a device locale name such as "de_DE.UTF-8", "sr_RS@latin", "tr", "C".
  static Language LanguageFromLocale(std::string_view locale);
  // The device language from LC_ALL, then LC_MESSAGES, then LANG (the first one set and non-empty).
  static Language DeviceLanguage();
  // The table of a device language: ENG for every language without its own table.
  static Language TableFor(pv::DeviceLanguage::Language device);
  static std::unique_ptr<LANG> CreateTable(Language language);

  // Listeners of a language change; the id removes the listener again.
  using Listener = std::function<void()>;
  static int AddLanguageChangedListener(Listener listener);
  static void RemoveLanguageChangedListener(int id);

 private:
  Localizator();
  Language active = Language::ENG;
};

}  // namespace pv
