#pragma once
// A dialog's close button: hiding the dialog gives the screen's native advertisement its place back.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class CloseDialog : public Component {
 public:
  Ref<GameObject> dialog;

  // Attaches Close to the Button on the same object.
  void Awake() override;
  void Close();
};

}  // namespace pv
