#pragma once
// The notice banner of the menus: shows a text, holds it, fades it and hides its own object.
// Making the object visible starts the animation again.
#include <string>

#include "core/hud/BannerFade.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class CanvasGroup;
class Text;

class UIMessageController : public Component {
 public:
  using State = BannerFade::State;

  float animationSpeed = 1;  // rate of the hold and fade decay, per second
  float stillTime = 1;       // hold value; 0.5 whenever a message starts
  State state = State::STOPPED;
  Ref<CanvasGroup> canvasGroup;  // faded; optional
  Ref<Text> text;

  float Alpha() const { return alpha; }

  // Replaces the text at once and starts over; nothing is queued.
  void Show(const std::string& message);
  void OnEnable() override;
  void Update() override;
  void Step(float dt);

 private:
  float alpha = 0;
};

}  // namespace pv
