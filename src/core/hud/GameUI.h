#pragma once
// The in-game interface: references to every panel, label and button of the game scene, which
// the game controller, the rule detectors, the on-foot mode and the race switch on and off. Its
// own logic is the seat-belt button.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class Button;
class LevelStars;
class Text;

class GameUI : public Component {
 public:
  // The interface of the game scene; set in Awake, cleared in OnDestroy.
  static GameUI* Instance;

  // Text colours of the multiplayer result.
  Color colorGrey{0.6f, 0.6f, 0.6f, 1};
  Color colorGreen{224 / 255.0f, 242 / 255.0f, 55 / 255.0f, 1};
  Color colorRed{242 / 255.0f, 82 / 255.0f, 55 / 255.0f, 1};

  GameObject* panelStart = nullptr;
  Text* panelStartTitle = nullptr;
  GameObject* panelStartButtons = nullptr;
  GameObject* panelStarsExplanation = nullptr;
  GameObject* panelPaused = nullptr;
  GameObject* panelPausedButtons = nullptr;
  GameObject* panelLevelCompleted = nullptr;
  GameObject* panelLevelCompletedButtons = nullptr;
  GameObject* panelGameCompleted = nullptr;
  Text* completedXP = nullptr;
  Text* completedMoney = nullptr;
  LevelStars* completedStars = nullptr;
  GameObject* panelLevelFailed = nullptr;
  Text* lblLevelFailedDetails = nullptr;
  Text* lblLevelFailedXp = nullptr;
  GameObject* panelLevelFailedButtons = nullptr;
  GameObject* canvasKVR = nullptr;  // the driving controls
  GameObject* panelManualTransmission = nullptr;
  GameObject* panelAutoTransmission = nullptr;
  GameObject* panelSteeringArrows = nullptr;
  GameObject* panelSteeringJoystick = nullptr;
  Text* speedLimit = nullptr;  // the sign is its parent node
  Text* lblXP = nullptr;
  GameObject* panelStars = nullptr;
  std::vector<GameObject*> activeStars;  // the three live star icons
  GameObject* canvasTPS = nullptr;       // the on-foot controls
  GameObject* FuelGauge = nullptr;
  Button* btnEnterVehicle = nullptr;
  Button* btnExitVehicle = nullptr;
  GameObject* uiMiniMap = nullptr;
  Button* leftBlinker = nullptr;  // children "On" and "Off"
  Button* rightBlinker = nullptr;
  Button* seatBelt = nullptr;
  // The belt is fastened; read by the seat-belt check. Cannot be undone within a drive.
  bool seatbeltOK = false;
  GameObject* panelMPCompleted = nullptr;
  Text* panelMPCompletedMyName = nullptr;
  Text* panelMPCompletedXP = nullptr;
  Text* panelMPCompletedMoney = nullptr;
  Text* panelMPCompletedMessage = nullptr;
  Text* panelMPCompletedXPOpponentName = nullptr;
  Text* panelMPCompletedXPOpponent = nullptr;
  Text* panelMPCompletedMoneyOpponent = nullptr;
  LevelStars* panelMPCompletedStars = nullptr;
  // The route instruction of the crossing being driven through; its parent node is the sign.
  Text* instructionArrow = nullptr;
  // What happened in the drive, on the completed and the failed panel.
  Text* completedEvents = nullptr;
  Text* failedEvents = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The driving controls; the joystick panel exactly when shown and the stored steering is the
  // joystick.
  void ShowVehicleUI(bool isActive);
  void ShowCharacterUI(bool isActive);
  // Plays the belt sound, hides the button and marks the belt fastened.
  void OnSeatBeltClicked();
  // Shows the instruction of an entered crossing as an arrow: -1 left, 0 straight on, +1 right.
  void ShowInstruction(int turn);
  void HideInstruction();

  // Shows or hides a node that may be missing from the scene.
  static void SetShown(GameObject* node, bool shown);
  static void SetText(Text* label, const std::string& text);
};

}  // namespace pv
