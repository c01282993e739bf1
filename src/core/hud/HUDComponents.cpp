/*
 * Describes the interface components to ComponentRegistry: each class is registered under a text
 * name, followed by a chain of fields that pair a text name with a pointer to the member. One
 * function does it all through one registry reference, and no chain uses the result of another.
 * The field types range from numbers and colours to object references and lists of them.
 * HUDBuilder and HUDPanels fill many of the same members directly when they build the interface in
 * code.
 */
#include "core/hud/HUDComponents.h"

#include "core/hud/GameUI.h"
#include "core/hud/HUDKeys.h"
#include "core/hud/HUDSpeedometer.h"
#include "core/hud/LevelStars.h"
#include "core/hud/MessagePanel.h"
#include "core/hud/SteeringWheelView.h"
#include "core/hud/UILoading.h"
#include "core/hud/UIMessage.h"
#include "core/hud/UIMessageController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_SteeringWheel.h"

namespace pv {

// The names are plain strings: the compiler catches a renamed member in the pointer but not a
// stale or misspelt name beside it, so change both together.
void RegisterHUDComponents() {
  // The reference matters: with plain auto the registrations would go to a local copy, if it
  // compiled at all.
  auto& r = ComponentRegistry::Get();
  // The lists run in parallel: HUDPanels adds one dim and one lit object per star at the same
  // place, so index 1 is the middle star in both.
  r.Register<LevelStars>("LevelStars")
      .Field("starsOn", &LevelStars::starsOn)
      .Field("starsOff", &LevelStars::starsOff);
  r.Register<UILoading>("UILoading")
      .Field("panelLoading", &UILoading::panelLoading)
      .Field("txtLoading", &UILoading::txtLoading)
      .Field("txtTip", &UILoading::txtTip)
      .Field("progressBar", &UILoading::progressBar);
  // BuildNotices sets canvasGroup and text but not the two timing values, so a banner built in
  // code starts with the class's own defaults.
  r.Register<UIMessageController>("UIMessageController")
      .Field("animationSpeed", &UIMessageController::animationSpeed)
      .Field("stillTime", &UIMessageController::stillTime)
      .Field("canvasGroup", &UIMessageController::canvasGroup)
      .Field("text", &UIMessageController::text);
  r.Register<UIMessage>("UIMessage").Field("messageObject", &UIMessage::messageObject);
  r.Register<MessagePanel>("MessagePanel")
      .Field("btnClose", &MessagePanel::btnClose)
      .Field("lblMessage", &MessagePanel::lblMessage);
  // BuildDriving leaves fullScale at the class's default too; it sets only the two labels and the
  // dial.
  r.Register<HUDSpeedometer>("HUDSpeedometer")
      .Field("speedLabel", &HUDSpeedometer::speedLabel)
      .Field("gearLabel", &HUDSpeedometer::gearLabel)
      .Field("dial", &HUDSpeedometer::dial)
      .Field("fullScale", &HUDSpeedometer::fullScale);
  // The blinker and belt buttons are the same ones GameUI refers to, so a key and a finger reach
  // one set of listeners.
  r.Register<HUDKeys>("HUDKeys")
      .Field("leftBlinker", &HUDKeys::leftBlinker)
      .Field("rightBlinker", &HUDKeys::rightBlinker)
      .Field("seatBelt", &HUDKeys::seatBelt)
      .Field("pause", &HUDKeys::pause)
      .Field("resume", &HUDKeys::resume);
  // knobRadius has to fit the built wheel: BuildSteering uses 96, the same distance at which it
  // first places the knob above the centre.
  r.Register<SteeringWheelView>("SteeringWheelView")
      .Field("wheel", &SteeringWheelView::wheel)
      .Field("knob", &SteeringWheelView::knob)
      .Field("knobRadius", &SteeringWheelView::knobRadius);
  // In activeStars the order is left to right: BuildLiveScore adds the stars at x -48, 0 and 48.
  r.Register<GameUI>("GameUI")
      .Field("colorGrey", &GameUI::colorGrey)
      .Field("colorGreen", &GameUI::colorGreen)
      .Field("colorRed", &GameUI::colorRed)
      .Field("panelStart", &GameUI::panelStart)
      .Field("panelStartTitle", &GameUI::panelStartTitle)
      .Field("panelStartButtons", &GameUI::panelStartButtons)
      .Field("btnInstructor", &GameUI::btnInstructor)
      .Field("panelStarsExplanation", &GameUI::panelStarsExplanation)
      .Field("panelPaused", &GameUI::panelPaused)
      .Field("panelPausedButtons", &GameUI::panelPausedButtons)
      .Field("panelLevelCompleted", &GameUI::panelLevelCompleted)
      .Field("panelLevelCompletedButtons", &GameUI::panelLevelCompletedButtons)
      .Field("panelGameCompleted", &GameUI::panelGameCompleted)
      .Field("completedXP", &GameUI::completedXP)
      .Field("completedMoney", &GameUI::completedMoney)
      .Field("completedStars", &GameUI::completedStars)
      .Field("panelLevelFailed", &GameUI::panelLevelFailed)
      .Field("lblLevelFailedDetails", &GameUI::lblLevelFailedDetails)
      .Field("lblLevelFailedXp", &GameUI::lblLevelFailedXp)
      .Field("panelLevelFailedButtons", &GameUI::panelLevelFailedButtons)
      .Field("canvasKVR", &GameUI::canvasKVR)
      .Field("panelManualTransmission", &GameUI::panelManualTransmission)
      .Field("panelAutoTransmission", &GameUI::panelAutoTransmission)
      .Field("panelSteeringArrows", &GameUI::panelSteeringArrows)
      .Field("panelSteeringJoystick", &GameUI::panelSteeringJoystick)
      .Field("speedLimit", &GameUI::speedLimit)
      .Field("lblXP", &GameUI::lblXP)
      .Field("panelStars", &GameUI::panelStars)
      .Field("activeStars", &GameUI::activeStars)
      .Field("canvasTPS", &GameUI::canvasTPS)
      .Field("FuelGauge", &GameUI::FuelGauge)
      .Field("btnEnterVehicle", &GameUI::btnEnterVehicle)
      .Field("btnExitVehicle", &GameUI::btnExitVehicle)
      .Field("uiMiniMap", &GameUI::uiMiniMap)
      .Field("leftBlinker", &GameUI::leftBlinker)
      .Field("rightBlinker", &GameUI::rightBlinker)
      .Field("seatBelt", &GameUI::seatBelt)
      .Field("panelMPCompleted", &GameUI::panelMPCompleted)
      .Field("panelMPCompletedMyName", &GameUI::panelMPCompletedMyName)
      .Field("panelMPCompletedXP", &GameUI::panelMPCompletedXP)
      .Field("panelMPCompletedMoney", &GameUI::panelMPCompletedMoney)
      .Field("panelMPCompletedMessage", &GameUI::panelMPCompletedMessage)
      .Field("panelMPCompletedXPOpponentName", &GameUI::panelMPCompletedXPOpponentName)
      .Field("panelMPCompletedXPOpponent", &GameUI::panelMPCompletedXPOpponent)
      .Field("panelMPCompletedMoneyOpponent", &GameUI::panelMPCompletedMoneyOpponent)
      .Field("panelMPCompletedStars", &GameUI::panelMPCompletedStars)
      .Field("instructionArrow", &GameUI::instructionArrow)
      .Field("completedEvents", &GameUI::completedEvents)
      .Field("failedEvents", &GameUI::failedEvents);
}

}  // namespace pv
