#pragma once
// The first screen: the logo for one second of game time, then the main menu.
#include "platform/scene/Component.h"

namespace pv {

class SplashScreen : public Component {
 public:
  static constexpr float SHOW_TIME = 1.0f;  // s, scaled game time

  void Awake() override;
  void Update() override;

 private:
  float shown = 0;
  bool leaving = false;
};

}  // namespace pv
