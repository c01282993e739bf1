/*
 * Shifts the object along y each frame, scaled by the frame's time so that its speed does not
 * depend on the frame rate.
 */
#include "cameras/CameraHeight.h"

#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace pv {

void CameraHeight::Update() {
  using K = Input::Key;
  const Vector3 step(0, moveSpeed * Time::DeltaTime(), 0);
  if ((Input::GetKey(K::W) || Input::GetKey(K::UP)) && transform->Position().y < cameraHeightMax)
    transform->SetPosition(transform->Position() + step);
  // Between the limits, holding both directions cancels out.
  if ((Input::GetKey(K::S) || Input::GetKey(K::DOWN)) && transform->Position().y > cameraHeightMin)
    transform->SetPosition(transform->Position() - step);
}

}  // namespace pv
