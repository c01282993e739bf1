#pragma once
// Moves its object up while W or the up arrow is held and down while S or the down arrow is, within
// cameraHeightMin..cameraHeightMax.
#include "platform/scene/Component.h"

namespace pv {

class CameraHeight : public Component {
 public:
  float cameraHeightMin = 0;  // m
  float cameraHeightMax = 0;  // m
  float moveSpeed = 0;        // m/s

  void Update() override;
};

}  // namespace pv
