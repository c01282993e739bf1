#pragma once
// A row of up to three stars on a result panel: lit and unlit nodes, same length and order.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class LevelStars : public Component {
 public:
  std::vector<Ref<GameObject>> starsOn;
  std::vector<Ref<GameObject>> starsOff;

  // Star i is lit for i < count and unlit otherwise; a missing node is skipped.
  void SetStars(int count);
};

}  // namespace pv
