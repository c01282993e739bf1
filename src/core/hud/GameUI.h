#pragma once
// The in-game interface: references to every panel, label and button of the game scene, which
// the game controller, the rule detectors, the on-foot mode and the race switch on and off. Its
// own logic is the seat-belt button.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class LevelStars;
class Text;
class Image;

class GameUI : public Component {
 public:
  // The interface of the game scene; set in Awake, cleared in OnDestroy.
  static GameUI* Instance;

  // Text colours of the multiplayer result.
  Color colorGrey{0.6f, 0.6f, 0.6f, 1};
  Color colorGreen{224 / 255.0f, 242 / 255.0f, 55 / 255.0f, 1};
  Color colorRed{242 / 255.0f, 82 / 255.0f, 55 / 255.0f, 1};

  Ref<GameObject> panelStart;
  Ref<Text> panelStartTitle;
  Ref<GameObject> panelStartButtons;
  // Lets the instructor drive the lesson while the player watches; hidden unless an instructor
  // can drive it.
  Ref<Button> btnInstructor;
  Ref<GameObject> panelStarsExplanation;
  Ref<GameObject> panelPaused;
  Ref<GameObject> panelPausedButtons;
  Ref<GameObject> panelLevelCompleted;
  Ref<GameObject> panelLevelCompletedButtons;
  Ref<GameObject> panelGameCompleted;
  Ref<Text> completedXP;
  Ref<Text> completedMoney;
  Ref<LevelStars> completedStars;
  Ref<GameObject> panelLevelFailed;
  Ref<Text> lblLevelFailedDetails;
  Ref<Text> lblLevelFailedXp;
  Ref<GameObject> panelLevelFailedButtons;
  Ref<GameObject> canvasKVR;  // the driving controls
  Ref<GameObject> panelManualTransmission;
  Ref<GameObject> panelAutoTransmission;
  Ref<GameObject> panelSteeringArrows;
  Ref<GameObject> panelSteeringJoystick;
  Ref<Text> speedLimit;  // the sign is its parent node
  Ref<Text> lblXP;
  Ref<GameObject> panelStars;
  std::vector<Ref<GameObject>> activeStars;  // the three live star icons
  Ref<GameObject> canvasTPS;                 // the on-foot controls
  Ref<GameObject> FuelGauge;
  Ref<Button> btnEnterVehicle;
  Ref<Button> btnExitVehicle;
  Ref<GameObject> uiMiniMap;
  Ref<GameObject> gascanFuel;  // the carried can's gauge on the on-foot controls
  Ref<Image> gascanFuelBar;    // its fill
  Ref<Text> lblCoins;          // free ride: the map's coins found, "3/5"
  Ref<Button> leftBlinker;     // children "On" and "Off"
  Ref<Button> rightBlinker;
  Ref<Button> seatBelt;
  // The belt is fastened; read by the seat-belt check. Cannot be undone within a drive.
  bool seatbeltOK = false;
  Ref<GameObject> panelMPCompleted;
  Ref<Text> panelMPCompletedMyName;
  Ref<Text> panelMPCompletedXP;
  Ref<Text> panelMPCompletedMoney;
  Ref<Text> panelMPCompletedMessage;
  Ref<Text> panelMPCompletedXPOpponentName;
  Ref<Text> panelMPCompletedXPOpponent;
  Ref<Text> panelMPCompletedMoneyOpponent;
  Ref<LevelStars> panelMPCompletedStars;
  // The route instruction of the crossing being driven through; its parent node is the sign.
  Ref<Text> instructionArrow;
  // What happened in the drive, on the completed and the failed panel.
  Ref<Text> completedEvents;
  Ref<Text> failedEvents;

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
