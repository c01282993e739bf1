#pragma once
// The main menu: the game-mode choice, the free-ride character, settings (sound, language), the
// sign-in, terms, update, review and exit panels, and the experience label.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class Dropdown;
class Text;
class UIToggleButton;

class MainMenu : public Component {
 public:
  static MainMenu* Instance;

  Ref<GameObject> panelGameMode;
  Ref<GameObject> panelCharacter;
  Ref<Button> panelCharacterClose;
  Ref<GameObject> panelSettings;
  Ref<UIToggleButton> btnSound;
  Ref<Dropdown> dropdownLanguage;
  Ref<GameObject> panelSignIn;
  Ref<Button> btnSignIn;
  Ref<GameObject> panelTOS;
  Ref<Button> btnTOSAccept;
  Ref<Button> btnTOSWeb;
  Ref<GameObject> panelUpdate;
  Ref<GameObject> panelReview;
  Ref<GameObject> panelExit;
  Ref<GameObject> panelDesktop;  // window and keys, opened from the settings
  Ref<Text> lblXP;

  // Maker's addresses; settings of the layout.
  std::string contactAddress = "info@kelvara.com";
  std::string webAddress = "https://www.kelvara.com/";
  std::string instagramAddress = "https://www.instagram.com/kelvaragames/";
  std::string facebookAddress = "https://www.facebook.com/kelvaragames/";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnPlayClicked();
  void OnStartCloseClicked();
  void OnCareerClicked();
  void OnFreeDriveClicked();
  void OnCharacterSelected(int id);
  void OnMultiplayerClicked();
  void OnSignIn();
  void OnAuthCompleted(int status);
  void OnSettingsClicked();
  void OnSettingsCloseClicked();
  void OnSoundToggle(int id, bool isOn);
  void ChangeLanguage(int index);
  void ShowTOS();
  void OnTOSAcceptClicked();
  void OnContactClicked();
  void OnWebClicked();
  void OnInstagramClicked();
  void OnFacebookClicked();
  // Escape or the back button: closes the topmost panel; with none open, asks whether to leave.
  void OnBack();
  void OnExitConfirmed();

  // The first-start language from the desktop's locale; nothing once a language is stored.
  static void LoadLanguage();
  // "mailto:" link of the contact button.
  static std::string ContactLink(const std::string& address);
};

}  // namespace pv
