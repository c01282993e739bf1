/*
 * Subscribes to the Button on its own object and deactivates the assigned panel on a click.
 */
#include "menus/UIClose.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {

void UIClose::Awake() {
  if (auto* b = gameObject->GetComponent<Button>()) b->onClick.AddListener([this] { OnClose(); });
}

void UIClose::OnClose() {
  if (panel) panel->SetActive(false);
}

}  // namespace pv
