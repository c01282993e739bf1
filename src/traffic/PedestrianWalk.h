#pragma once
// The walking animation of a low-poly figure: while `walk` is set the legs and arms swing about
// their hips and shoulders, in step with the distance walked; otherwise they come to rest. It is
// what the pedestrian's "Walk" flag drives.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Transform;

class PedestrianWalk : public Component {
 public:
  static constexpr const char* WALK = "Walk";

  bool walk = true;
  float strideLength = 1.4f;  // world units walked per full swing of the legs
  float legSwing = 28;        // degrees each way at full stride
  float armSwing = 22;        // degrees each way
  // The limbs, turned about their own x axis; found as the children "LegLeft", "LegRight",
  // "ArmLeft" and "ArmRight" when not set. Any of them may be absent.
  Ref<Transform> legLeft;
  Ref<Transform> legRight;
  Ref<Transform> armLeft;
  Ref<Transform> armRight;

  void Awake() override;
  void LateUpdate() override;

  // The animation parameter the way the game's walkers use it: "Walk" is the only one.
  void SetBool(const char* name, bool value);
  float Phase() const { return phase; }

 private:
  void Pose(float swing);

  float phase = 0;   // radians
  float amount = 0;  // 0 at rest .. 1 in full stride
  Vector3 last{0};
  bool placed = false;
};

}  // namespace pv
