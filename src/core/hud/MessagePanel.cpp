/*
 * Shows and hides its own object around one message; Awake wires the close button, so a press on
 * it ends in Close.
 */
#include "core/hud/MessagePanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pv {

void MessagePanel::Awake() {
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void MessagePanel::ShowMessage(const std::string& message) {
  if (lblMessage) lblMessage->text = message;
  gameObject->SetActive(true);
}

void MessagePanel::Close() {
  gameObject->SetActive(false);
}

}  // namespace pv
