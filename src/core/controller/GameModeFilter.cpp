#include "core/controller/GameModeFilter.h"

#include "core/PlayerSelection.h"
#include "platform/scene/GameObject.h"

namespace pv {

void GameModeFilter::Awake() {
  if (!PlayerSelection::ModeInMask(PlayerSelection::Instance().gameMode, destroyModes)) return;
  // Hidden at once, so nothing on the object starts or updates before it goes.
  gameObject->SetActive(false);
  GameObject::Destroy(gameObject);
}

}  // namespace pv
