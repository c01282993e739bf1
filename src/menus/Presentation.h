#pragma once
// A scripted showcase motion: the object drives sideways (along its own left) up to x 35.5, turns
// round, drives back to x 20, turns back a quarter (-90 degrees about the vertical) and stays.
#include "platform/scene/Component.h"

namespace pv {

class Presentation : public Component {
 public:
  static constexpr float SPEED = 0.75f;  // units per second
  static constexpr float TURN_X = 35.5f;
  static constexpr float STOP_X = 20.0f;

  void Update() override;

 private:
  bool turned = false;
  bool stopped = false;
};

}  // namespace pv
