/*
 * Swings a figure's limbs by the distance it has really moved since the last frame, so the stride
 * keeps pace at any speed. LateUpdate turns that distance into a phase and fades the swing in or
 * out through amount, and Pose applies the result to whichever limbs exist.
 */
#include "traffic/PedestrianWalk.h"

#include <cmath>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

namespace {
constexpr float TWO_PI = 6.2831853f;
constexpr float SETTLE_RATE = 6;  // per second, towards full stride or rest
}  // namespace

void PedestrianWalk::Awake() {
  if (!legLeft) legLeft = transform->Find("LegLeft");
  if (!legRight) legRight = transform->Find("LegRight");
  if (!armLeft) armLeft = transform->Find("ArmLeft");
  if (!armRight) armRight = transform->Find("ArmRight");
}

void PedestrianWalk::SetBool(const char* name, bool value) {
  // string_view compares the characters, not the pointers; other parameter names are ignored.
  if (std::string_view(name) == WALK) walk = value;
}

void PedestrianWalk::LateUpdate() {
  const Vector3 at = transform->Position();
  // Without placed, the first frame would count the distance from the initial value of last as
  // walked.
  const float walked = placed ? math::Distance(at, last) : 0;
  last = at;
  placed = true;
  const float dt = Time::DeltaTime();
  // At 6 per second, going from rest to full stride takes a sixth of a second.
  amount = math::MoveTowards(amount, walk ? 1.0f : 0.0f, SETTLE_RATE * dt);
  // With a stride of 1.4, walking 0.35 adds a quarter turn, where the sine peaks and the legs
  // reach their full angle. The check avoids dividing by zero.
  if (strideLength > 0) phase = std::fmod(phase + TWO_PI * walked / strideLength, TWO_PI);
  Pose(std::sin(phase) * amount);
}

void PedestrianWalk::Pose(float swing) {
  auto turn = [](Transform* limb, float degrees) {
    if (limb) limb->SetLocalRotation(math::Euler(degrees, 0, 0));
  };
  // Each arm swings against the leg on its own side.
  turn(legLeft, legSwing * swing);
  turn(legRight, -legSwing * swing);
  turn(armLeft, -armSwing * swing);
  turn(armRight, armSwing * swing);
}

}  // namespace pv
