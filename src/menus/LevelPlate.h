#pragma once
// One numbered lesson plate: three stars, the passed check mark, the final-exam marker and the
// selection highlight. Its parts are the children named "Star1".."Star3", "Level", "Time",
// "disabled", "Highlight", "check" and "final".
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Graphic;
class Text;

class LevelPlate : public Component {
 public:
  static constexpr Color GOLD{1.0f, 0.843f, 0.0f, 1.0f};

  std::array<Graphic*, 3> stars{};  // tinted gold for each star earned
  Text* labelLevel = nullptr;
  Text* labelTime = nullptr;
  GameObject* panelDisabled = nullptr;
  GameObject* highlight = nullptr;
  GameObject* checkmark = nullptr;
  GameObject* panelFinal = nullptr;
  int32_t levelIndex = 0;

  // Finds the parts among the children.
  void Initialize();
  void UpdatePlate(int map, int index, bool isLastOne);
};

}  // namespace pv
