/*
 * Hooks the click of the Button on its own object to Run, which looks up the controller at each
 * press and passes the action to the matching handler.
 */
#include "core/controller/GameControllerButton.h"

#include "core/controller/GameController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {

void GameControllerButton::Awake() {
  auto* button = GetComponent<Button>();
  if (!button) {
    Log::Warningf("game", gameObject->name, ": GameControllerButton without a Button");
    return;
  }
  // The lambda reads action at the press, not here, so a value assigned after the listener was
  // added still counts.
  button->onClick.AddListener([this] { Run(action); });
}

void GameControllerButton::Run(Action action) {
  GameController* gc = GameController::Instance;
  if (!gc) return;
  switch (action) {
    case Action::START:
      gc->OnStartGameClicked();
      break;
    case Action::PAUSE:
      gc->OnPauseClicked();
      break;
    case Action::RESUME:
      gc->OnResumeClicked();
      break;
    case Action::QUIT:
      gc->OnQuitClicked();
      break;
    case Action::RESTART:
      gc->OnRestartClicked();
      break;
    case Action::NEXT_LEVEL:
      gc->OnNextLevelClicked();
      break;
    case Action::INSTRUCTOR:
      gc->OnInstructorClicked();
      break;
  }
}

}  // namespace pv
