#pragma once
// The instructor at the wheel in the game scene: when a career lesson has a route, the start
// panel offers to let the instructor drive it; once chosen, the autopilot drives the player's car
// through its input seam and works the blinkers and the belt through the interface's buttons,
// as a player would, while the controller keeps the drive from counting.
#include <optional>
#include <string>

#include "autopilot/Autopilot.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class KVR_CarController;
class Scene;

class InstructorDrive : public Component {
 public:
  // The route of a lesson ("routes/<lesson scene>.json" in the asset folders); none, with the
  // reason in `error`, when the lesson has none or it does not read.
  static std::optional<LessonRoute> LoadRoute(int map, int level, std::string& error);
  // A game-scene part that puts the instructor into every game scene.
  static void AddTo(Scene& scene);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::optional<LessonRoute> route;
  std::optional<Autopilot> pilot;
  Ref<KVR_CarController> car;  // the car it drives
  double startTime = 0;
};

}  // namespace pv
