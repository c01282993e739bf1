/*
 * Gives SWE its whole dictionary in one assignment: a single PLAY text.
 */
#include "localization/Languages.h"

namespace pv {

void SWE::Load() {
  using K = Key;
  dictionary = Texts({
      {K::PLAY, "PLAY"},
  });
}

}  // namespace pv
