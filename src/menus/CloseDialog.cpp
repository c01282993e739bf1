/*
 * Requests the native advertisement on a button's click, then hides the dialog; without a dialog
 * only the request remains.
 */
#include "menus/CloseDialog.h"

#include "core/controller/AdRequests.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {

void CloseDialog::Awake() {
  if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { Close(); });
}

void CloseDialog::Close() {
  AdRequests::ShowNative("dialog");
  if (dialog) dialog->SetActive(false);
}

}  // namespace pv
