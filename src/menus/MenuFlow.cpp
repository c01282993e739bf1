/*
 * Remembers the requested scene name before loading starts, so LastRequested is already current
 * during the load; empty before the first Go.
 */
#include "menus/MenuFlow.h"

#include "core/hud/UILoading.h"
#include "platform/scene/SceneManager.h"

namespace pv {

namespace {
std::string lastRequested;
}

void MenuFlow::Go(const std::string& scene) {
  lastRequested = scene;
  UILoading::ShowLoading();
  SceneManager::Get().LoadScene(scene);
}

const std::string& MenuFlow::LastRequested() {
  return lastRequested;
}

}  // namespace pv
