#pragma once
// The character's animation parameters by name, and how they reach the low-poly figure: the walk
// cycle (PedestrianWalk) swings the limbs while the magnitude says the character is moving.
#include "platform/scene/Component.h"

namespace pv {

class GameObject;

struct AnimatorInputs {
  static constexpr const char* InputHorizontal = "InputHorizontal";
  static constexpr const char* InputVertical = "InputVertical";
  static constexpr const char* InputMagnitude = "InputMagnitude";
  static constexpr const char* IsCrouching = "IsCrouching";
  // Below this magnitude the figure stands.
  static constexpr float WALK_THRESHOLD = 0.05f;

  // Sets the parameters on the figure's animation (the walk cycle found on it or below it).
  static void Apply(GameObject* figure, float horizontal, float vertical, float magnitude, bool crouching);
};

// Hides its own object; an animation calls it when it ends.
class AnimationFinisher : public Component {
 public:
  void DisableMe();
};

}  // namespace pv
