#pragma once
// A panel with a message and a close button that hides it.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class Text;

class MessagePanel : public Component {
 public:
  Ref<Button> btnClose;
  Ref<Text> lblMessage;

  void Awake() override;
  // Sets the label and shows the panel.
  void ShowMessage(const std::string& message);
  void Close();
};

}  // namespace pv
