/*
 * Animates the message banner through READY, RUNNING and STOPPED. Show stores the message, dresses
 * the widgets and sets READY; Step, driven by Update, holds and fades it, and Apply writes the
 * result to the canvas group. Score waits for STOPPED before it takes another event, so the points
 * wait on this animation too.
 */
#include "rules/UIEventMessage.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

const Color UIEventMessage::GREEN{224 / 255.0f, 242 / 255.0f, 55 / 255.0f, 1};
const Color UIEventMessage::RED{242 / 255.0f, 82 / 255.0f, 55 / 255.0f, 1};
UIEventMessage* UIEventMessage::Instance = nullptr;

void UIEventMessage::Awake() {
  Instance = this;
}

void UIEventMessage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIEventMessage::Update() {
  Step(Time::DeltaTime());
}

void UIEventMessage::Show(const std::string& m, const Color& c) {
  color = c;
  message = m;
  visible = true;
  state = State::READY;
  if (text) {
    text->color = c;
    text->text = m;
  }
  // The mark hangs on exact equality with RED; another colour gets the tick.
  if (icon) icon->text = c == RED ? PENALTY_MARK : REWARD_MARK;
  if (iconBadge) iconBadge->color = c;
  if (canvasGroup && canvasGroup->gameObject != gameObject) canvasGroup->gameObject->SetActive(true);
}

void UIEventMessage::Apply() {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(alpha);
  // The step that ends the fade still has visible set; the next one, in STOPPED, clears it, and
  // only then does the group's object go inactive, unless Show comes first.
  if (!visible && canvasGroup->gameObject != gameObject && canvasGroup->gameObject->ActiveSelf())
    canvasGroup->gameObject->SetActive(false);
}

void UIEventMessage::Step(float dt) {
  // The decay factor depends only on elapsed time, so hold and fade last as long at any frame rate.
  const float keep = 1 - std::min(1.0f, dt * animationSpeed);
  switch (state) {
    case State::READY:
      alpha = 1;
      stillTime = alpha * 0.5f;
      state = State::RUNNING;
      [[fallthrough]];
    case State::RUNNING:
      // With animationSpeed 1 at 60 frames a second, the hold sinks from 0.5 to 0.01 in about 3.9
      // s; alpha then falls from 1 to 0.01 in about 4.6 s.
      stillTime *= keep;
      if (stillTime > 0.01f) return Apply();
      alpha *= keep;
      if (alpha < 0.01f) {
        alpha = 0;
        stillTime = 0;
        state = State::STOPPED;
      }
      return Apply();
    case State::STOPPED:
      visible = false;
      return Apply();
  }
}

}  // namespace pv
