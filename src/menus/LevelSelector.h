#pragma once
// The lesson selection of the chosen map: pages of plates, play and back.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class LevelPlate;

class LevelSelector : public Component {
 public:
  static constexpr float LOAD_DELAY = 0.2f;  // s of game time between the overlay and the load

  Ref<GameObject> levelPlatesHolder;
  std::vector<LevelPlate*> levelPlates;
  int32_t firstLevelIndex = 0;
  int32_t levelPlatesCount = 0;
  int32_t levelCount = 0;

  void Start() override;
  void Update() override;
  void UpdateLevelPlates(int from);
  void OnLevelClicked(LevelPlate* lp);
  void AddLevelClickListener(Button* btn, LevelPlate* lp);
  void OnNextSetClicked();
  void OnPreviusSetClicked();
  void OnPlayClicked();
  void OnBackClicked();

 private:
  float loadIn = -1;  // s left before the game loads; negative when not loading
};

}  // namespace pv
