#pragma once
// The number-plate text shown on every car, stored once in upper case.
#include <string>

namespace pv {

class LicencePlate {
 public:
  // The stored text ("冒险家" when none), in upper case.
  static std::string GetText();
  // Stores the text in upper case; does not flush the store (the caller does).
  static void SetText(const std::string& text);
};

}  // namespace pv
