/*
 * Gives NL its whole dictionary in one assignment: a single PLAY text.
 */
#include "localization/Languages.h"

namespace pv {

void NL::Load() {
  using K = Key;
  dictionary = Texts({
      {K::PLAY, "PLAY"},
  });
}

}  // namespace pv
