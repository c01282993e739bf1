/*
 * Show and OnEnable set READY, and each Update passes the state, alpha and hold value through
 * BannerFade, then puts the alpha on the group.
 */
#include "core/hud/UIMessageController.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace pv {

void UIMessageController::Show(const std::string& message) {
  if (text) text->text = message;
  gameObject->SetActive(true);
  state = State::READY;
}

void UIMessageController::OnEnable() {
  state = State::READY;
}

void UIMessageController::Update() {
  Step(Time::DeltaTime());
}

void UIMessageController::Step(float dt) {
  // The object is hidden one step after the state became STOPPED.
  if (state == State::STOPPED) {
    gameObject->SetActive(false);
    return;
  }
  BannerFade::Step(state, alpha, stillTime, dt, animationSpeed);
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

}  // namespace pv
