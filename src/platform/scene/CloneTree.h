#pragma once
#include "platform/math/Math.h"

namespace pv {
class GameObject;
class Scene;
// A copy of a tree in `scene` (or under `parent`), with references inside the copy remapped. The
// copy wakes (Awake, OnEnable) only once complete and placed, and only when its scene is live.
// Position and rotation, when given, are world values.
GameObject* CloneTree(const GameObject* original, Scene& scene, GameObject* parent, const Vector3* position,
                      const Quaternion* rotation);
}  // namespace pv
