#pragma once
// A camera rig in the scene for the chase camera's cinematic view: the camera rides on `pivot`
// and eases to its own field of view.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class GameObject;

class KVR_CinematicCamera : public Component {
 public:
  Ref<GameObject> pivot;
  float targetFOV = 30;  // degrees
};

}  // namespace pv
