#pragma once
// The multiplayer lobby ("mp_lobby"): next uploads the last saved replay, then asks for an
// opponent on the chosen map; once one is found the next press opens the race. A failed or
// skipped upload never stops the search.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class MultiplayerNetworkManager;
class Text;

class LobbyController : public Component {
 public:
  static constexpr const char* SCENE = "mp_lobby";
  static LobbyController* Instance;

  Ref<GameObject> panelWait;
  Ref<Text> lblStatus;
  Ref<Text> lblConnect;
  Ref<Text> playerName;
  Ref<Text> opponentName;
  Ref<Button> btnNext;
  Ref<Button> btnBack;
  Ref<Button> btnCancel;

  void OnNextClicked();
  void OnBackClicked();
  void Cancel();
  void UploadMatch();
  void OnUploadDone(bool status);
  void DownloadMatch();
  void OnDownloadDone(bool success);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  MultiplayerNetworkManager* Client() const;
};

}  // namespace pv
