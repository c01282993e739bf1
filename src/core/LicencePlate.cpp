#include "core/LicencePlate.h"

#include "core/Prefs.h"
#include "core/PrefsKeys.h"
#include "localization/UpperCase.h"

namespace pv {

std::string LicencePlate::GetText() {
  return ToUpperText(Prefs::GetString(PrefsKeys::LICENCE_PLATE, PrefsKeys::LICENCE_PLATE_DEFAULT));
}

void LicencePlate::SetText(const std::string& text) {
  Prefs::SetString(PrefsKeys::LICENCE_PLATE, ToUpperText(text));
}

}  // namespace pv
