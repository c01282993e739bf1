/*
 * Serves upper-case texts from one language table, chosen by the number kept in the preferences. A
 * language change runs in a fixed order: store the number, reload the table from it, then call the
 * listeners. The device language matters only while no language is stored. The service and the
 * listeners are separate statics, so resetting the service keeps the listeners registered.
 */
#include "localization/Localizator.h"

#include <map>

#include "core/Prefs.h"
#include "localization/Languages.h"
#include "localization/UpperCase.h"

namespace pv {

namespace {

std::unique_ptr<Localizator>& Shared() {
  static std::unique_ptr<Localizator> service;
  return service;
}

// Ordered by id, so listeners are called in the order they were added.
std::map<int, Localizator::Listener>& Listeners() {
  static std::map<int, Localizator::Listener> listeners;
  return listeners;
}
int nextListenerId = 1;

// Relies on the table languages being numbered without gaps from ENG to RUS; NOT_SET (-1) falls
// outside.
bool IsTableLanguage(int value) {
  return value >= static_cast<int>(Localizator::Language::ENG) &&
         value <= static_cast<int>(Localizator::Language::RUS);
}

}  // namespace

Localizator::Localizator() {
  Reload();
}

Localizator& Localizator::Instance() {
  auto& service = Shared();
  if (!service) service.reset(new Localizator());
  return *service;
}

void Localizator::Reset() {
  Shared().reset();
}

std::string Localizator::GetString(LANG::Key key) const {
  // Turkish needs its own rule because its small i becomes a dotted capital İ, not I.
  return ToUpperText(lang->GetString(key), active == Language::TUR ? CaseRules::TURKISH : CaseRules::DEFAULT);
}

std::string Localizator::GetString(int stringId) const {
  return GetString(static_cast<LANG::Key>(stringId));
}

int Localizator::GetLanguage() {
  return Prefs::GetInt(PREFS_LANG, -1);
}

void Localizator::SetLanguage(int lang) {
  Prefs::SetInt(PREFS_LANG, lang);
  Prefs::Save();
}

void Localizator::Reload() {
  int stored = GetLanguage();
  active = IsTableLanguage(stored) ? static_cast<Language>(stored) : Language::ENG;
  // Filled before it replaces the old table. The swap destroys the old one, and with it any
  // reference its GetString returned.
  std::unique_ptr<LANG> table = CreateTable(active);
  table->Load();
  lang = std::move(table);
}

std::unique_ptr<LANG> Localizator::CreateTable(Language language) {
  switch (language) {
    case Language::GER:
      return std::make_unique<GER>();
    case Language::CRO:
      return std::make_unique<CRO>();
    case Language::NL:
      return std::make_unique<NL>();
    case Language::ESP:
      return std::make_unique<ESP>();
    case Language::FRA:
      return std::make_unique<FRA>();
    case Language::ITA:
      return std::make_unique<ITA>();
    case Language::SWE:
      return std::make_unique<SWE>();
    case Language::TUR:
      return std::make_unique<TUR>();
    case Language::RUS:
      return std::make_unique<RUS>();
    default:
      return std::make_unique<ENG>();
  }
}

void Localizator::ChangeLanguage(int value) {
  // Corrected before storing, so that a value such as 12 is saved as 0 and not merely shown as
  // ENG.
  if (!IsTableLanguage(value)) value = static_cast<int>(Language::ENG);
  SetLanguage(value);
  // Must follow SetLanguage, since Reload reads the stored value.
  Instance().Reload();
  // Copy first: a listener may remove itself while being told.
  auto listeners = Listeners();
  // Runs over the copy: a listener removed during the round is still called in it, and one added
  // waits for the next change.
  for (auto& [id, listener] : listeners)
    if (listener) listener();
}

void Localizator::ChooseFirstStartLanguage() {
  // ChangeLanguage stores a value from 0 to 9, so later starts return here.
  if (GetLanguage() != -1) return;
  ChangeLanguage(static_cast<int>(DeviceLanguage()));
}

Localizator::Language Localizator::TableFor(DeviceLanguage::Language device) {
  switch (device) {
    case DeviceLanguage::Language::GERMAN:
      return Language::GER;
    case DeviceLanguage::Language::SERBO_CROATIAN:
      return Language::CRO;
    case DeviceLanguage::Language::DUTCH:
      return Language::NL;
    case DeviceLanguage::Language::SPANISH:
      return Language::ESP;
    case DeviceLanguage::Language::FRENCH:
      return Language::FRA;
    case DeviceLanguage::Language::ITALIAN:
      return Language::ITA;
    case DeviceLanguage::Language::SWEDISH:
      return Language::SWE;
    case DeviceLanguage::Language::TURKISH:
      return Language::TUR;
    case DeviceLanguage::Language::RUSSIAN:
      return Language::RUS;
    default:
      return Language::ENG;
  }
}

Localizator::Language Localizator::LanguageFromLocale(std::string_view locale) {
  return TableFor(DeviceLanguage::FromLocale(locale));
}

Localizator::Language Localizator::DeviceLanguage() {
  // The namespace is needed because inside this class the plain name means this method.
  return TableFor(pv::DeviceLanguage::Get());
}

int Localizator::AddLanguageChangedListener(Listener listener) {
  // Ids start at 1 and are not reused after a removal, so 0 can stand for no listener.
  int id = nextListenerId++;
  Listeners()[id] = std::move(listener);
  return id;
}

void Localizator::RemoveLanguageChangedListener(int id) {
  Listeners().erase(id);
}

}  // namespace pv
