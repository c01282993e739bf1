/*
 * Finds the banner on messageObject in Awake and keeps it in a static pointer, through which Show
 * reaches it from any screen.
 */
#include "core/hud/UIMessage.h"

#include "core/hud/UIMessageController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace pv {

UIMessageController* UIMessage::messageController = nullptr;

void UIMessage::Awake() {
  UIMessageController* found = messageObject ? messageObject->GetComponent<UIMessageController>() : nullptr;
  if (!found) {
    Log::Warning("hud", "UIMessage: no UIMessageController on its message object");
    // An earlier banner stays in use when this one has none.
    return;
  }
  messageController = found;
}

void UIMessage::OnDestroy() {
  // Clears the pointer only if it is this object's own banner.
  if (messageObject && messageController == messageObject->GetComponent<UIMessageController>())
    messageController = nullptr;
}

void UIMessage::Show(const std::string& message) {
  if (messageController && !messageController->IsDestroyed()) messageController->Show(message);
}

}  // namespace pv
