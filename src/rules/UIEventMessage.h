#pragma once
// The event banner of the game scene: shows one message, holds it, fades it out, then reports
// STOPPED so that the score may take the next event. A Show while a message is on screen
// replaces it at once and restarts the animation; nothing is queued here.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class CanvasGroup;
class Image;
class Text;

class UIEventMessage : public Component {
 public:
  enum class State { READY = 0, RUNNING = 1, STOPPED = 2 };

  static const Color GREEN;  // reward text (224, 242, 55)
  static const Color RED;    // penalty text (242, 82, 55)

  static UIEventMessage* Instance;

  float animationSpeed = 1;  // rate of the hold and fade decay, per second
  float stillTime = 3;       // hold value; 0.5 whenever a message starts
  State state = State::STOPPED;

  Ref<CanvasGroup> canvasGroup;  // the banner; its alpha is animated (scene value)
  Ref<Text> text;                // the banner's label (scene value)
  // Optional: a badge beside the label that tells a penalty from a reward by its mark as well as
  // by its colour (a tick on the reward colour, a cross on the penalty colour).
  Ref<Text> icon;
  Ref<Image> iconBadge;
  static constexpr const char* REWARD_MARK = "\u2714";   // ✔
  static constexpr const char* PENALTY_MARK = "\u2716";  // ✖

  // The banner as drawn, kept here too so it works and can be checked without widgets.
  float alpha = 0;
  bool visible = false;
  std::string message;
  Color color = GREEN;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show(const std::string& message, const Color& color);
  // Show and Step write through to the widgets; hidden means the group's object is inactive
  // (or fully transparent when the group sits on the banner's own object).
  // One animation step covering dt seconds (Update passes the frame time).
  void Step(float dt);

 private:
  void Apply();
};

}  // namespace pv
