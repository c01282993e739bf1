/*
 * Turns a star count into a row of paired nodes: a count of 2 lights the first two.
 */
#include "core/hud/LevelStars.h"

#include "platform/scene/GameObject.h"

namespace pv {

void LevelStars::SetStars(int count) {
  for (size_t i = 0; i < starsOn.size(); ++i) {
    bool lit = static_cast<int>(i) < count;
    if (starsOn[i]) starsOn[i]->SetActive(lit);
    if (i < starsOff.size() && starsOff[i]) starsOff[i]->SetActive(!lit);
  }
}

}  // namespace pv
