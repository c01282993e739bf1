#include "core/hud/HUDBuilder.h"

#include <string>

#include "core/hud/GameUI.h"
#include "core/hud/HUDKeys.h"
#include "core/hud/HUDPanels.h"
#include "core/hud/HUDSpeedometer.h"
#include "core/hud/HUDWidgets.h"
#include "core/hud/MessagePanel.h"
#include "core/hud/SteeringWheelView.h"
#include "core/hud/UILoading.h"
#include "core/hud/UIMessage.h"
#include "core/hud/UIMessageController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_Dashboard.h"
#include "platform/vehicle/KVR_SteeringWheel.h"
#include "platform/vehicle/KVR_UIController.h"

namespace pv {

namespace {
using W = HUDWidgets;
using AL = Text::Alignment;
const Vector2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1}, LEFT{0, 0.5f}, BOTTOM_LEFT{0, 0},
    BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};
const Color GREEN_LAMP{0.35f, 0.95f, 0.35f, 1}, DIM{1, 1, 1, 0.35f}, STAR{1.0f, 0.82f, 0.2f, 1};

// A blinker button with its "On" (lit) and "Off" (dim) arrows.
Button* Blinker(const std::string& name, GameObject* parent, Vector2 offset, const char* arrow) {
  GameObject* o = W::Place(name, parent, BOTTOM, offset, {84, 84});
  W::Frame(o);
  auto* b = o->AddComponent<Button>();
  b->navigable = false;  // Q and E
  W::Label(W::Fill("On", o, 4, false), arrow, 64, AL::MIDDLE_CENTER, GREEN_LAMP);
  W::Label(W::Fill("Off", o, 4), arrow, 64, AL::MIDDLE_CENTER, DIM);
  return b;
}

// An on-screen hold control (pedal or steering arrow).
KVR_UIController* Hold(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                       Vector2 size, const std::string& caption, const Color& color) {
  GameObject* o = W::Place(name, parent, anchor, offset, size);
  W::Frame(o, color);
  W::Label(W::Fill("Caption", o, 6), caption, 72);
  return o->AddComponent<KVR_UIController>();
}

void BuildSteering(GameUI& ui, KVR_Dashboard& dash) {
  // Arrows: two hold buttons at the bottom left.
  dash.leftArrow =
      Hold("Left", ui.panelSteeringArrows, BOTTOM_LEFT, {24, 24}, {120, 120}, "\u25C0", W::FRAME);
  dash.rightArrow =
      Hold("Right", ui.panelSteeringArrows, BOTTOM_LEFT, {160, 24}, {120, 120}, "\u25B6", W::FRAME);
  // The wheel: a ring to grab and turn, with a knob that shows the angle.
  GameObject* wheelObject = W::Place("Wheel", ui.panelSteeringJoystick, BOTTOM_LEFT, {24, 24}, {240, 240});
  auto* ring = wheelObject->AddComponent<Image>();
  ring->sprite = "ui/ring";
  ring->color = {0.9f, 0.92f, 1, 0.75f};
  ring->raycastTarget = false;  // the wheel reads the pointer itself
  auto* wheel = wheelObject->AddComponent<KVR_SteeringWheel>();
  auto* view = wheelObject->AddComponent<SteeringWheelView>();
  view->wheel = wheel;
  view->knobRadius = 96;
  GameObject* knob = W::Place("Knob", wheelObject, {0.5f, 0.5f}, {0, 96}, {36, 36});
  auto* dot = knob->AddComponent<Image>();
  dot->sprite = "circle";
  dot->color = {1.0f, 0.6f, 0.15f, 1};
  dot->raycastTarget = false;
  view->knob = knob->GetComponent<RectTransform>();
  dash.steeringWheel = wheel;
}

void BuildDriving(GameUI& ui, const HUDBuilder::Wire& wire, HUDKeys& keys) {
  GameObject* kvr = ui.canvasKVR;
  auto* dash = kvr->AddComponent<KVR_Dashboard>();
  BuildSteering(ui, *dash);

  // Pedals at the bottom right, the handbrake above the brake.
  dash->gasPedal =
      Hold("Gas", kvr, BOTTOM_RIGHT, {-24, 24}, {112, 190}, "\u25B2", {0.2f, 0.55f, 0.3f, 0.85f});
  dash->brakePedal =
      Hold("Brake", kvr, BOTTOM_RIGHT, {-152, 24}, {112, 150}, "\u25BC", {0.65f, 0.2f, 0.2f, 0.85f});
  dash->handbrakeButton = Hold("Handbrake", kvr, BOTTOM_RIGHT, {-152, 190}, {112, 64}, "P", W::FRAME);

  // Gear buttons for the manual gearbox; the automatic needs only reverse.
  auto gear = [&](GameObject* panel, const std::string& name, Vector2 offset, const char* caption,
                  void (KVR_Dashboard::*fn)()) {
    Button* b = W::IconButton(name, panel, BOTTOM_RIGHT, offset, {112, 56}, caption, 28, W::FRAME);
    b->navigable = false;
    b->onClick.AddListener([dash, fn] { (dash->*fn)(); });
  };
  // Stacked over the gas pedal, clear of the blinkers on a 4:3 screen too.
  gear(ui.panelManualTransmission, "Reverse", {-24, 226}, "R", &KVR_Dashboard::OnReverseClicked);
  gear(ui.panelManualTransmission, "GearDown", {-24, 290}, "\u2212", &KVR_Dashboard::OnGearDownClicked);
  gear(ui.panelManualTransmission, "GearUp", {-24, 354}, "+", &KVR_Dashboard::OnGearUpClicked);
  gear(ui.panelAutoTransmission, "Reverse", {-24, 226}, "R", &KVR_Dashboard::OnReverseClicked);

  // Speedometer at the bottom centre: a ring filled with the speed, the number and the gear.
  GameObject* meter = W::Place("Speedometer", kvr, BOTTOM, {0, 12}, {200, 200});
  auto* back = meter->AddComponent<Image>();
  back->sprite = "ui/ring";
  back->color = {1, 1, 1, 0.18f};
  back->raycastTarget = false;
  GameObject* fill = W::Fill("Dial", meter);
  auto* speedometer = meter->AddComponent<HUDSpeedometer>();
  speedometer->dial = fill->AddComponent<Image>();
  speedometer->dial->sprite = "ui/ring";
  speedometer->dial->type = Image::Type::FILLED;
  speedometer->dial->fillMethod = Image::FillMethod::RADIAL360;
  speedometer->dial->color = {0.3f, 0.75f, 1.0f, 0.95f};
  speedometer->dial->raycastTarget = false;
  speedometer->dial->SetFillAmount(0);
  speedometer->speedLabel = W::Label(W::Place("Speed", meter, {0.5f, 0.5f}, {0, 8}, {150, 70}), "0", 60);
  W::Label(W::Place("Unit", meter, {0.5f, 0.5f}, {0, -40}, {120, 26}), "KM/H", 18, AL::MIDDLE_CENTER, DIM);
  speedometer->gearLabel = W::Label(W::Place("Gear", meter, {0.5f, 0.5f}, {0, 58}, {60, 30}), "N", 24,
                                    AL::MIDDLE_CENTER, {1, 0.85f, 0.3f, 1});

  // Blinkers either side of the dial, the seat belt on the left edge.
  ui.leftBlinker = Blinker("LeftBlinker", kvr, {-170, 24}, "\u25C0");
  ui.rightBlinker = Blinker("RightBlinker", kvr, {170, 24}, "\u25B6");
  GameObject* belt = W::Place("SeatBelt", kvr, LEFT, {24, 40}, {170, 64});
  W::Frame(belt, {0.75f, 0.22f, 0.18f, 0.9f});
  ui.seatBelt = belt->AddComponent<Button>();
  ui.seatBelt->navigable = false;  // B
  W::Localized(W::Fill("Caption", belt, 6), LANG::Key::SEATBELT, 24);
  ui.btnExitVehicle = W::IconButton("ExitVehicle", kvr, LEFT, {24, -40}, {170, 64}, "\u21E6", 36, W::FRAME);
  ui.btnExitVehicle->gameObject->SetActive(false);

  Button* pause = W::IconButton("Pause", kvr, TOP_RIGHT, {-20, -20}, {68, 68}, "\u2016", 40, W::FRAME);
  pause->navigable = false;  // P or Escape
  wire(*pause, HUDBuilder::Press::PAUSE);
  Button* camera = W::IconButton("Camera", kvr, TOP_RIGHT, {-20, -100}, {68, 68}, "\u25CE", 56, W::FRAME);
  camera->navigable = false;  // C
  camera->onClick.AddListener([dash] { dash->OnChangeCameraClicked(); });
  keys.leftBlinker = ui.leftBlinker;
  keys.rightBlinker = ui.rightBlinker;
  keys.seatBelt = ui.seatBelt;
  keys.pause = pause;
}

void BuildLiveScore(GameUI& ui, GameObject* canvas) {
  GameObject* score = W::Place("Score", canvas, TOP_LEFT, {20, -20}, {200, 96});
  W::Frame(score);
  ui.lblXP = W::Label(W::Place("XP", score, TOP, {0, -6}, {180, 48}), "0", 40);
  ui.panelStars = W::Place("PanelStars", score, BOTTOM, {0, 6}, {180, 40});
  for (int i = 0; i < 3; ++i) {
    // A dim star under each live one, so the row shows what can still be lost.
    GameObject* slot =
        W::Place("Slot" + std::to_string(i), ui.panelStars, {0.5f, 0.5f}, {(i - 1) * 48.0f, 0}, {44, 40});
    W::Label(slot, "\u2605", 36, AL::MIDDLE_CENTER, DIM);
    ui.activeStars.push_back(
        W::Label(W::Fill("Star", slot), "\u2605", 36, AL::MIDDLE_CENTER, STAR)->gameObject);
  }
}

// A bar with a dark track and its fill "Level", and a mark on its left saying what it measures.
Image* Gauge(GameObject* bar, const std::string& mark, const Color& fill) {
  W::Frame(bar);
  GameObject* level = W::Fill("Level", bar, 3);
  auto* image = level->AddComponent<Image>();
  image->type = Image::Type::FILLED;
  image->color = fill;
  image->raycastTarget = false;
  W::Label(W::Place("Mark", bar, LEFT, {-34, 0}, {30, 30}), mark, 24);
  return image;
}

// Free ride: the fuel gauge, the coins found on this map and the minimap (the minimap camera's
// picture, round in a plate) under the score's corner; the carried can's gauge on the on-foot
// controls.
void BuildFreeRide(GameUI& ui, GameObject* canvas) {
  ui.FuelGauge = W::Place("FuelGauge", canvas, TOP_LEFT, {50, -20}, {150, 22}, false);
  // Empty on the left, full on the right, as on a car's own gauge.
  Gauge(ui.FuelGauge, "E", {1.0f, 0.7f, 0.2f, 0.95f});
  W::Label(W::Place("Full", ui.FuelGauge, Vector2{1, 0.5f}, {30, 0}, {24, 30}), "F", 24);
  GameObject* coins = W::Place("CoinCount", canvas, TOP_LEFT, {20, -52}, {120, 40}, false);
  W::Frame(coins);
  W::Label(W::Place("Mark", coins, LEFT, {4, 0}, {34, 34}), "\u25CF", 28, AL::MIDDLE_CENTER, STAR);
  ui.lblCoins = W::Label(W::Place("Count", coins, Vector2{1, 0.5f}, {-6, 0}, {76, 34}), "0/5", 26);
  ui.uiMiniMap = W::Place("MiniMap", canvas, TOP_LEFT, {20, -100}, {180, 180}, false);
  // A round map in a plate: the markers are pinned to a circle, so the picture is one too.
  const Color plate{W::FRAME.r, W::FRAME.g, W::FRAME.b, 1};
  W::Frame(ui.uiMiniMap, plate);
  auto* picture = W::Fill("Picture", ui.uiMiniMap, 5)->AddComponent<Image>();
  picture->sprite = "rt:Minimap";
  picture->raycastTarget = false;
  auto* window = W::Fill("Window", picture->gameObject)->AddComponent<Image>();
  window->sprite = "ui/window";
  window->color = plate;
  window->raycastTarget = false;
  ui.gascanFuel = W::Place("GascanFuel", ui.canvasTPS, BOTTOM, {0, 40}, {260, 26}, false);
  ui.gascanFuelBar = Gauge(ui.gascanFuel, "\u25A0", {0.85f, 0.15f, 0.1f, 0.95f});
}

void BuildSigns(GameUI& ui, GameObject* canvas) {
  // The speed-limit sign: a white disc in a red ring with the limit in black.
  GameObject* sign = W::Place("SpeedLimitSign", canvas, TOP_RIGHT, {-104, -20}, {104, 104});
  auto* disc = sign->AddComponent<Image>();
  disc->sprite = "circle";
  disc->raycastTarget = false;
  auto* ring = W::Fill("Ring", sign)->AddComponent<Image>();
  ring->sprite = "ui/ring";
  ring->color = {0.85f, 0.1f, 0.1f, 1};
  ring->raycastTarget = false;
  ui.speedLimit =
      W::Label(W::Fill("SpeedLimit", sign, 18), "30", 44, AL::MIDDLE_CENTER, {0.05f, 0.05f, 0.05f, 1});
  ui.speedLimit->gameObject->GetComponent<Outline>()->SetEnabled(false);
  // The instruction of the crossing ahead: a blue road sign with a white arrow.
  GameObject* arrow = W::Place("Instruction", canvas, TOP_RIGHT, {-104, -136}, {104, 104}, false);
  W::Frame(arrow, {0.1f, 0.35f, 0.8f, 0.95f});
  ui.instructionArrow = W::Label(W::Fill("Arrow", arrow, 6), "\u2191", 72);
}

}  // namespace

void HUDBuilder::BuildInterface(GameUI& ui, const Wire& wire) {
  GameObject* canvas = ui.gameObject;
  canvas->AddComponent<Canvas>();
  auto* keys = canvas->AddComponent<HUDKeys>();
  ui.canvasKVR = W::Fill("CanvasKVR", canvas);
  ui.panelManualTransmission = W::Fill("ManualTransmission", ui.canvasKVR, 0, false);
  ui.panelAutoTransmission = W::Fill("AutoTransmission", ui.canvasKVR, 0, false);
  ui.panelSteeringArrows = W::Fill("SteeringArrows", ui.canvasKVR, 0, false);
  ui.panelSteeringJoystick = W::Fill("SteeringJoystick", ui.canvasKVR, 0, false);
  BuildDriving(ui, wire, *keys);
  BuildLiveScore(ui, canvas);
  BuildSigns(ui, canvas);
  ui.canvasTPS = W::Fill("CanvasTPS", canvas, 0, false);
  ui.btnEnterVehicle =
      W::IconButton("EnterVehicle", ui.canvasTPS, BOTTOM_RIGHT, {-24, 24}, {140, 96}, "\u21E8", 48);
  ui.btnEnterVehicle->gameObject->SetActive(false);  // shown while the car is in reach
  BuildFreeRide(ui, canvas);
  HUDPanels::Build(ui, wire, *keys);
}

HUDBuilder::Banner HUDBuilder::BuildBanner(GameObject* parent, float top, float height, int fontSize) {
  Banner b;
  // Narrow enough to stay clear of the score and the sign on a 4:3 screen.
  constexpr float WIDTH = 600;
  b.root = W::Place("Banner", parent, TOP, {0, -top}, {WIDTH, height}, false);
  W::Frame(b.root);
  b.group = b.root->AddComponent<CanvasGroup>();
  b.group->blocksRaycasts = false;
  GameObject* badge = W::Place("Icon", b.root, LEFT, {10, 0}, {height - 16, height - 16});
  b.badge = badge->AddComponent<Image>();
  b.badge->sprite = "circle";
  b.badge->raycastTarget = false;
  b.icon = W::Label(W::Fill("Mark", badge), "", static_cast<int>(height * 0.75f), AL::MIDDLE_CENTER,
                    {0.08f, 0.08f, 0.08f, 1});
  b.icon->gameObject->GetComponent<Outline>()->SetEnabled(false);
  GameObject* text = W::Place("Message", b.root, LEFT, {height + 4, 0}, {WIDTH - height - 16, height - 8});
  b.message = W::Label(text, "", fontSize, AL::MIDDLE_LEFT);
  return b;
}

void HUDBuilder::BuildLoading(UILoading& loading) {
  GameObject* root = loading.gameObject;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 100;  // over the game's interface
  loading.panelLoading = W::Fill("PanelLoading", root, 0, false);
  auto* back = loading.panelLoading->AddComponent<Image>();
  back->color = {0.05f, 0.07f, 0.12f, 0.96f};
  loading.txtLoading =
      W::Label(W::Place("Caption", loading.panelLoading, {0.5f, 0.5f}, {0, 60}, {800, 80}), "", 48);
  loading.txtTip = W::Label(W::Place("Tip", loading.panelLoading, {0.5f, 0.5f}, {0, -90}, {900, 80}), "", 24);
  GameObject* bar = W::Place("Bar", loading.panelLoading, {0.5f, 0.5f}, {0, -10}, {640, 20});
  bar->AddComponent<Image>()->color = {1, 1, 1, 0.15f};
  loading.progressBar = W::Fill("Fill", bar)->AddComponent<Image>();
  loading.progressBar->type = Image::Type::FILLED;
  loading.progressBar->color = {0.3f, 0.75f, 1.0f, 1};
  loading.progressBar->SetFillAmount(0);
}

MessagePanel* HUDBuilder::BuildNotices(UIMessage& notice) {
  GameObject* root = notice.gameObject;
  root->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* banner = W::Place("Notice", root, TOP, {0, -104}, {520, 52}, false);
  W::Frame(banner, {0.1f, 0.1f, 0.1f, 0.8f});
  auto* controller = banner->AddComponent<UIMessageController>();
  controller->canvasGroup = banner->AddComponent<CanvasGroup>();
  controller->canvasGroup->blocksRaycasts = false;
  controller->text = W::Label(W::Fill("Text", banner, 8), "", 26);
  notice.messageObject = banner;

  // The panel's component sits on its frame, which it hides and shows.
  GameObject* box = W::Place("MessagePanel", root, {0.5f, 0.5f}, {0, 0}, {560, 260}, false);
  W::Frame(box);
  auto* panel = box->AddComponent<MessagePanel>();
  panel->lblMessage = W::Label(W::Place("Message", box, TOP, {0, -20}, {520, 150}), "", 28);
  panel->btnClose = W::IconButton("Close", box, BOTTOM, {0, 20}, {160, 64}, "\u2715", 36);
  panel->btnClose->cancel = true;
  return panel;
}

}  // namespace pv
