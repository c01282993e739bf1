#pragma once
// The first screen: the logo for one second of game time, then the main menu.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;

class SplashScreen : public Component {
 public:
  static constexpr float SHOW_TIME = 1.0f;  // s, scaled game time

  // The channel's game logo, shown over the title when the ad SDK supplies one.
  Ref<Image> logo;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float shown = 0;
  bool leaving = false;
};

}  // namespace pv
