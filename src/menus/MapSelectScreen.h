#pragma once
// The map selection: four maps; career goes on to the lessons, free ride into the game and
// multiplayer to the lobby.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Text;

class MapSelectScreen : public Component {
 public:
  Ref<Text> txtTip;  // shown only in free ride

  void Start() override;
  void OnMapClicked(int index);
  void OnForwardClicked();
  void OnBackClicked();
};

}  // namespace pv
