/*
 * Carries the update notice from screen to screen in the static NEW_VERSION_AVAILABLE. The event
 * sets it and shows the panel, Start shows the panel from it on later screens, and closing clears
 * it.
 */
#include "services/UpdateController.h"

#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Links.h"
#include "platform/ui/Button.h"
#include "services/WebConfigurator.h"

namespace pv {

void UpdateController::Start() {
  if (updateButton)
    updateButton->onClick.AddListener(
        [] { Links::Open(std::string(WebConfigurator::APP_STORE_BASE_URL) + GameSettings::identifier); });
  // The event may have been raised before this screen existed, so the flag stands in for it.
  if (updatePanel) updatePanel->SetActive(NEW_VERSION_AVAILABLE);
}

void UpdateController::OnEnable() {
  if (listening) return;
  // The lambda holds this, so OnDisable must remove it by its id.
  listener = WebConfigurator::onUpdateAvailable.AddListener([this] { OnUpdateAvailable(); });
  listening = true;
}

void UpdateController::OnDisable() {
  if (!listening) return;
  WebConfigurator::onUpdateAvailable.RemoveListener(listener);
  listening = false;
}

void UpdateController::OnUpdateAvailable() {
  NEW_VERSION_AVAILABLE = true;
  if (updatePanel) updatePanel->SetActive(true);
}

void UpdateController::OnCloseClicked() {
  NEW_VERSION_AVAILABLE = false;
  if (updatePanel) updatePanel->SetActive(false);
}

}  // namespace pv
