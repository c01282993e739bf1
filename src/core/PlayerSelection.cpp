/*
 * Keeps one selection for the whole process; Reset overwrites it in place, so references stay
 * valid.
 */
#include "core/PlayerSelection.h"

namespace pv {

namespace {
PlayerSelection& Shared() {
  static PlayerSelection selection;
  return selection;
}
}  // namespace

PlayerSelection& PlayerSelection::Instance() {
  return Shared();
}
void PlayerSelection::Reset() {
  Shared() = PlayerSelection{};
}

}  // namespace pv
