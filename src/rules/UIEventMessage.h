#pragma once
// The event banner of the game scene: shows one message, holds it, fades it out, then reports
// STOPPED so that the score may take the next event. A Show while a message is on screen
// replaces it at once and restarts the animation; nothing is queued here.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class UIEventMessage : public Component {
 public:
  enum class State { READY = 0, RUNNING = 1, STOPPED = 2 };

  static const Color GREEN;  // reward text (224, 242, 55)
  static const Color RED;    // penalty text (242, 82, 55)

  static UIEventMessage* Instance;

  float animationSpeed = 1;  // rate of the hold and fade decay, per second
  float stillTime = 3;       // hold value; 0.5 whenever a message starts
  State state = State::STOPPED;

  // Banner state as drawn: the group's transparency and visibility, the label's text and colour.
  float alpha = 0;
  bool visible = false;
  std::string text;
  Color color = GREEN;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show(const std::string& message, const Color& color);
  // One animation step covering dt seconds (Update passes the frame time).
  void Step(float dt);
};

}  // namespace pv
