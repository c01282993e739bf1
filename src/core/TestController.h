#pragma once
// The developer test panel: with the scene flag IsTest set, a button opens a panel that adds
// coins or wipes the whole store.
#include "platform/scene/Component.h"

namespace pv {

class Button;
class GameObject;

class TestController : public Component {
 public:
  static constexpr int ADD_MONEY = 10000;

  bool IsTest = false;
  Button* btnTestSettings = nullptr;  // opens the panel; shown only when IsTest
  GameObject* panelTestSettings = nullptr;
  Button* btnAddmoney = nullptr;
  Button* btnClearAll = nullptr;
  Button* btnClose = nullptr;

  void Awake() override;
};

}  // namespace pv
