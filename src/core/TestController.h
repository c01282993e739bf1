#pragma once
// The developer test panel: with the scene flag IsTest set, a button opens a panel that adds
// coins or wipes the whole store.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class GameObject;

class TestController : public Component {
 public:
  static constexpr int ADD_MONEY = 10000;

  bool IsTest = false;
  Ref<Button> btnTestSettings;  // opens the panel; shown only when IsTest
  Ref<GameObject> panelTestSettings;
  Ref<Button> btnAddmoney;
  Ref<Button> btnClearAll;
  Ref<Button> btnClose;

  void Awake() override;
};

}  // namespace pv
