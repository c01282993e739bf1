/*
 * Builds the garage scene in code: the showroom, the cars, the browsing screen, and the gift,
 * settings and upgrade panels. BuildGarage runs the helpers in turn and gathers the widgets in one
 * VehicleSelect, whose pointers later helpers read back, so the order of the calls matters.
 * Buttons are created here with a null handler and handed on through the fields of VehicleSelect,
 * VehicleUpgrade and RewardDialog; the close button of the gift dialog gets a CloseDialog instead.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "cameras/CameraOrbit.h"
#include "core/KVR_ChangableColor.h"
#include "core/VehicleData.h"
#include "core/hud/HUDWidgets.h"
#include "menus/CloseDialog.h"
#include "menus/MenuScenes.h"
#include "menus/MenuWidgets.h"
#include "menus/MoneyButton.h"
#include "menus/OffsetScroller.h"
#include "menus/UISliderController.h"
#include "menus/UIToggleButton.h"
#include "menus/UIToggleGroup.h"
#include "menus/VehicleModel.h"
#include "menus/VehicleSelect.h"
#include "menus/VehicleUpgrade.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "services/RewardDialog.h"
#include "services/RewardedAd.h"

namespace pv {

using W = HUDWidgets;
using M = MenuWidgets;
using K = LANG::Key;

namespace {

// Anchor for widgets placed relative to the centre of their parent; the offsets that go with it
// count from there.
const Vector2 MIDDLE{0.5f, 0.5f};
const Color GREY{0.35f, 0.35f, 0.4f, 0.96f};

// The showroom: a floor the cars stand on, the sun, and the orbit camera.
CameraOrbit* BuildShowroom(Scene& scene) {
  GameObject* floor = scene.CreateObject("Floor");
  // One unit thick and centred at -0.5, so the top face lies at y = 0, the height the cars and
  // bands are placed against.
  floor->transform->SetLocalPosition({0, -0.5f, 0});
  floor->transform->SetLocalScale({30, 1, 30});
  auto* r = floor->AddComponent<MeshRenderer>();
  r->mesh = "Cube";
  r->color = {0.32f, 0.34f, 0.38f, 1};
  floor->AddComponent<BoxCollider>()->size = {1, 1, 1};
  // Two bands beside the car, their pattern running slowly backwards as if the car drove on.
  for (int side = -1; side <= 1; side += 2) {
    GameObject* band = scene.CreateObject(side < 0 ? "BandLeft" : "BandRight");
    // Centred at half its 0.004 thickness, the band rests on the floor and its top stays just
    // above it, so the two surfaces do not coincide and flicker.
    band->transform->SetLocalPosition({side * 1.9f, 0.002f, 0});
    band->transform->SetLocalScale({0.35f, 0.004f, 7});
    auto* r = band->AddComponent<MeshRenderer>();
    r->mesh = "Cube";
    r->texture = "checker";
    r->textureScale = {1, 10};
    r->color = {0.55f, 0.6f, 0.7f, 1};
    band->AddComponent<OffsetScroller>()->scrollSpeed = -0.1f;
  }
  GameObject* sun = scene.CreateObject("Sun");
  sun->transform->LookAt({0.4f, -1, 0.6f});
  sun->AddComponent<Light>();
  GameObject* eye = scene.CreateObject("Camera");
  eye->transform->SetLocalPosition({3.6f, 1.9f, -4.4f});
  // Needs the position set just before, since the view direction is worked out from where the
  // camera stands.
  eye->transform->LookAt({0, 0.6f, 0});
  auto* camera = eye->AddComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SOLID_COLOR;
  camera->backgroundColor = M::BACKGROUND;
  // The orbit still has no target here; BuildCars supplies it once the cars exist.
  return eye->AddComponent<CameraOrbit>();
}

void BuildCars(Scene& scene, VehicleSelect& garage, CameraOrbit* orbit) {
  GameObject* cars = scene.CreateObject("Cars");
  // Browsing order: the free car first, then by price.
  std::vector<int> order;
  for (int i = 0; i < VehicleData::VEHICLE_COUNT; ++i) order.push_back(i);
  // The stable sort keeps cars of equal cost in table order. With costs 500, 0, 500 the order
  // becomes 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [](int a, int b) {
    return VehicleData::Instance().Get(a).cost < VehicleData::Instance().Get(b).cost;
  });
  for (int i : order) {
    const VehicleData::Vehicle& v = VehicleData::Instance().Get(i);
    Result<GameObject*> tmpl = Resources::Get().TryLoad(VehicleData::VEHICLE_PATH + v.id);
    if (!tmpl) Log::Warningf("garage", "no car model \"", v.id, "\"; the garage shows an empty place");
    // A model that fails to load is replaced by an empty object, so the list still has one entry
    // per vehicle and the garage stays usable.
    GameObject* car = tmpl ? Instantiate(*tmpl, cars->transform) : GameObject::Create(v.id, cars->transform);
    car->transform->SetLocalPosition({0, 0.05f, 0});
    car->name = v.id;
    auto* model = car->AddComponent<VehicleModel>();
    // After the sort a car's place in garage.vehicles no longer equals its index in VehicleData,
    // so the model carries the index itself.
    model->id = static_cast<VehicleData::VehicleIndex>(i);
    // Cars share one spot on the floor, so they start hidden; showing one is left to the code that
    // browses them.
    car->SetActive(false);
    garage.vehicles.push_back(model);
  }
  // The first entry is the cheapest car. With no vehicles the target stays as it was.
  if (!garage.vehicles.empty()) orbit->target = garage.vehicles[0]->gameObject;
}

// Lays the toggles out evenly over 820 units centred on the row. Four captions give cells of 205
// with centres at -307.5, -102.5, 102.5 and 307.5, each toggle 191 wide with a gap of 14. The
// group's toggles follow the order of the captions, so a toggle's index is its caption's index.
// The captions must not be empty, as their count is the divisor.
UIToggleGroup* ToggleRow(GameObject* box, const char* name, float y,
                         const std::vector<std::string>& captions) {
  GameObject* row = W::Place(name, box, MIDDLE, {0, y}, {900, 70});
  auto* group = row->AddComponent<UIToggleGroup>();
  const float width = 820.0f / captions.size();
  for (size_t i = 0; i < captions.size(); ++i) {
    const float x = -410 + width * (i + 0.5f);
    group->toggles.push_back(M::Toggle(name + std::to_string(i), row, {x, 0}, {width - 14, 62}, captions[i]));
  }
  return group;
}

// The key serves twice: it names the bar object and is the key given to the slider controller.
// Changing it for looks would also change the controller's key.
UISliderController* SliderRow(GameObject* box, const char* key, K caption, float y) {
  W::Localized(W::Place(std::string(key) + "Label", box, MIDDLE, {-300, y}, {260, 50}), caption, 26,
               Text::Alignment::MIDDLE_RIGHT);
  GameObject* bar = W::Place(key, box, MIDDLE, {110, y}, {480, 36});
  bar->AddComponent<Image>()->color = {1, 1, 1, 0.18f};
  auto* fill = W::Fill("Fill", bar)->AddComponent<Image>();
  fill->type = Image::Type::FILLED;
  fill->color = M::GREEN;
  // The fill covers the bar, so it must not take the pointer; presses have to reach the bar, which
  // holds the Slider.
  fill->raycastTarget = false;
  auto* slider = bar->AddComponent<UISliderController>();
  slider->key = key;
  slider->defaultValue = 0.5f;
  slider->slider = bar->AddComponent<Slider>();
  slider->fill = fill;
  return slider;
}

void BuildDrivingSettings(VehicleSelect& garage, GameObject* root) {
  GameObject* box = M::Panel("PanelSettings", root, {1000, 560});
  // Panel returns the inner box. The garage keeps the box's parent, so that switching it off hides
  // the cover and the box together.
  garage.panelSettings = box->transform->Parent()->gameObject;
  M::Title(box, K::SETTINGS);
  W::Localized(W::Place("SteeringTitle", box, MIDDLE, {0, 175}, {600, 40}), K::STEERING_SYSTEM, 26);
  // The captions' order fixes the index of each steering choice; inserting one in the middle
  // shifts the meaning of those after it.
  garage.steering =
      ToggleRow(box, "Steering", 125, {"\u21BB TILT", "\u25CB WHEEL", "\u25C0 \u25B6", "\u25CF STICK"});
  W::Localized(W::Place("GearboxTitle", box, MIDDLE, {0, 60}, {600, 40}), K::TRANSMISSION, 26);
  garage.transmission = ToggleRow(box, "Gearbox", 10, {"H  MANUAL", "A  AUTO"});
  garage.steeringSlider = SliderRow(box, "slider_steering", K::STEERING, -75);
  garage.servoSlider = SliderRow(box, "slider_servo", K::SENSITIVITY, -135);
  garage.btnSettingsNext = M::Action("Next", box, {0.5f, 0}, {0, 26}, {260, 70}, K::NEXT, nullptr);
}

// The gift: a button while a rewarded video is ready, and the dialog that offers it.
void BuildGift(Scene& scene, VehicleSelect& garage, GameObject* root) {
  // Created only when no instance exists yet, so coming back to the garage does not add a second
  // one.
  if (!RewardedAd::Instance)
    scene.CreateObject("RewardedAd")->AddComponent<RewardedAd>();  // stays for the run
  garage.btnGift =
      M::Action("Gift", root, {0, 1}, {30, -24}, {200, 64}, K::GIFTS, nullptr, {0.8f, 0.5f, 0.1f, 0.96f});
  GameObject* box = M::Panel("PanelReward", root, {720, 320});
  GameObject* cover = box->transform->Parent()->gameObject;
  auto* dialog = scene.CreateObject("RewardDialog")->AddComponent<RewardDialog>();
  dialog->panelRewarded = cover;
  // Needs btnGift, which is why that button is made before the dialog.
  dialog->giftButton = garage.btnGift->gameObject;
  dialog->lblDescription = W::Label(W::Place("Description", box, MIDDLE, {0, 50}, {660, 120}), "", 32);
  dialog->btnWatch = M::Action("Watch", box, {0.5f, 0}, {-130, 30}, {240, 72}, K::WATCH, nullptr);
  Button* close = M::Action("Close", box, {0.5f, 0}, {130, 30}, {240, 72}, K::CLOSE, nullptr, GREY);
  // Closing hides the cover, the same object the dialog uses as its panel, and not just the inner
  // box.
  close->gameObject->AddComponent<CloseDialog>()->dialog = cover;
  garage.panelReward = dialog;
}

// Borrows the upgrade, next and back buttons from the garage and dereferences the last two, so it
// must run after BuildGarage has created them. It builds two panels: a chooser for wheels, paint
// or plate, and an editing strip with the options, the cost, cancel and accept.
void BuildUpgrades(Scene& scene, VehicleSelect& garage, GameObject* root) {
  auto* up = scene.CreateObject("Upgrade")->AddComponent<VehicleUpgrade>();
  up->btnUpgrade = garage.btnUpgrade;
  up->btnNext = garage.btnNext->gameObject;
  up->btnBack = garage.btnBack->gameObject;
  GameObject* chooser = W::Place("PanelUpgradeSelect", root, {1, 0.5f}, {-30, 0}, {300, 420}, false);
  W::Frame(chooser, M::PANEL);
  W::Localized(W::Place("Title", chooser, {0.5f, 1}, {0, -10}, {280, 50}), K::SELECT_UPGRADE, 26);
  up->panelUpgradeSelect = chooser;
  up->btnWheels =
      M::Action("Wheels", chooser, MIDDLE, {0, 90}, {240, 70}, "\u25CE WHEELS", nullptr, W::ACCENT);
  up->btnColor = M::Action("Color", chooser, MIDDLE, {0, 10}, {240, 70}, "\u25A0 PAINT", nullptr, W::ACCENT);
  up->btnLicencePlate =
      M::Action("Plate", chooser, MIDDLE, {0, -70}, {240, 70}, "\u25AD PLATE", nullptr, W::ACCENT);
  up->btnClose = M::Action("Close", chooser, {0.5f, 0}, {0, 16}, {240, 60}, K::CLOSE, nullptr, GREY);

  GameObject* edit = W::Place("PanelUpgrade", root, {0.5f, 0}, {0, 20}, {1200, 230}, false);
  W::Frame(edit, M::PANEL);
  up->panelUpgrade = edit;
  // Builds one row of option buttons, each carrying a ModUI with its id, type and cost. The wheel,
  // colour and plate panels sit at the same place in the strip, so only one of them is meant to
  // show at a time.
  auto options = [&](const char* name, ModUI::Type type, int count, int cost) {
    GameObject* panel = W::Place(name, edit, MIDDLE, {0, 40}, {1160, 110}, false);
    // One more than count, for the car's own option, but at most 11. The eleventh button starts at
    // 10 + 104 × 10 = 1050 and ends at 1144, inside the panel's 1160; a twelfth would run past the
    // edge. A count of 15 therefore shows options with ids -1 to 9.
    const int shown = std::min(count + 1, 11);
    for (int i = 0; i < shown; ++i) {
      const int id = i - 1;  // the first option is the car's own
      // Wheel captions count from 1 while ids count from 0: the button with i = 1 has id 0 and
      // reads "1". Paint buttons have no caption and start out white.
      const std::string caption = id < 0 ? "\u21BA" : type == ModUI::Type::WHEELS ? std::to_string(i) : "";
      Button* b =
          M::Action(name + std::to_string(i), panel, {0, 0.5f}, {10.0f + 104.0f * i, 0}, {94, 94}, caption,
                    nullptr, type == ModUI::Type::COLOR && id >= 0 ? Color::White() : W::ACCENT);
      auto* mod = b->gameObject->AddComponent<ModUI>();
      mod->id = id;
      mod->type = type;
      // Going back to the car's own part is free.
      mod->cost = id < 0 ? 0 : cost;
    }
    return panel;
  };
  // Each wheel set costs 200 and each paint 100; the number of options follows the two catalogues,
  // up to the row's limit.
  up->panelWheels = options("Wheels", ModUI::Type::WHEELS, KVR_ChangableWheels::Instance().Count(), 200);
  up->panelColor = options("Colors", ModUI::Type::COLOR,
                           static_cast<int>(KVR_ChangableColor::Instance().colors.size()), 100);
  GameObject* plate = W::Place("Plate", edit, MIDDLE, {0, 40}, {520, 90}, false);
  W::Frame(plate, {1, 1, 1, 1});
  up->plateText = plate->AddComponent<InputField>();
  // The field's text is a separate label inset by 8 in the plate, nearly black so that it reads on
  // the white background.
  up->plateText->textComponent =
      W::Label(W::Fill("Text", plate, 8), "", 48, Text::Alignment::MIDDLE_CENTER, {0.05f, 0.05f, 0.1f, 1});
  up->panelLicencePlate = plate;
  up->lblCost = W::Label(W::Place("Cost", edit, {0.5f, 0}, {0, 20}, {300, 60}), "", 40,
                         Text::Alignment::MIDDLE_CENTER, {1, 0.85f, 0.2f, 1});
  up->cancel = M::Action("Cancel", edit, {0, 0}, {20, 16}, {220, 64}, K::CANCEL, nullptr, GREY);
  up->accept = M::Action("Accept", edit, {1, 0}, {-20, 16}, {220, 64}, K::ACCEPT, nullptr);
}

}  // namespace

// Creation order carries the dependencies: the orbit comes before the cars that become its target,
// and the browsing and navigation buttons come before BuildUpgrades, which borrows them. The
// result is true on each path, even when car models are missing.
bool MenuScenes::BuildGarage(Scene& scene) {
  CameraOrbit* orbit = BuildShowroom(scene);
  // Relies on the screen having a child named "Root"; it becomes the parent of the panels and
  // buttons below.
  GameObject* root = M::Screen(scene, false)->transform->Find("Root")->gameObject;
  auto* garage = scene.CreateObject("VehicleSelect")->AddComponent<VehicleSelect>();
  BuildCars(scene, *garage, orbit);

  GameObject* select = W::Fill("PanelSelect", root);
  garage->panelSelect = select;
  garage->lblName = W::Label(W::Place("Name", select, {0.5f, 1}, {0, -24}, {700, 70}), "", 52);
  garage->btnVehicleBack =
      M::Action("Previous", select, {0, 0.5f}, {30, 0}, {90, 140}, "\u25C0", nullptr, W::ACCENT);
  garage->btnVehicleNext =
      M::Action("Following", select, {1, 0.5f}, {-30, 0}, {90, 140}, "\u25B6", nullptr, W::ACCENT);
  // The price and the lock mark are children of this panel, so one switch shows or hides both.
  garage->panelLocked = W::Place("PanelLocked", select, {0.5f, 0}, {0, 130}, {420, 80}, false);
  W::Frame(garage->panelLocked, M::PANEL);
  garage->lblCost = W::Label(W::Place("Cost", garage->panelLocked, MIDDLE, {30, 0}, {300, 70}), "", 44,
                             Text::Alignment::MIDDLE_CENTER, {1, 0.85f, 0.2f, 1});
  W::Label(W::Place("Lock", garage->panelLocked, {0, 0.5f}, {20, 0}, {70, 70}), "\u25CF", 36,
           Text::Alignment::MIDDLE_CENTER, {1, 0.85f, 0.2f, 1});
  garage->btnUnlock = M::Action("Unlock", select, {0.5f, 0}, {0, 30}, {300, 80}, std::string(), nullptr);
  // The button is made with an empty caption, and that caption's label is kept as the place for
  // the unlock cost.
  garage->lblUnlockCost = W::CaptionOf(garage->btnUnlock);
  garage->btnVideoUnlock =
      M::Action("VideoUnlock", select, {0.5f, 0}, {250, 30}, {170, 80}, K::WATCH, nullptr, W::ACCENT);
  garage->btnUpgrade =
      M::Action("Upgrade", select, {1, 0}, {-30, 120}, {260, 70}, K::SELECT_UPGRADE, nullptr, W::ACCENT);

  // Outside the browsing panel: the customisation hides that one.
  garage->btnBack = M::Action("Back", root, {0, 0}, {30, 30}, {220, 72}, K::BACK, nullptr, W::ACCENT);
  garage->btnBack->cancel = true;
  garage->btnNext = M::Action("Next", root, {1, 0}, {-30, 30}, {260, 72}, K::NEXT, nullptr);
  Button* coins = M::Action("Coins", root, {1, 1}, {-30, -24}, {230, 64}, std::string(), nullptr, GREY);
  auto* money = coins->gameObject->AddComponent<MoneyButton>();
  // The coin button's own caption doubles as the money display, so it too starts empty.
  money->money = W::CaptionOf(coins);
  W::Label(W::Place("Coin", coins->gameObject, {0, 0.5f}, {8, 0}, {50, 50}), "\u25CF", 36,
           Text::Alignment::MIDDLE_CENTER, {1, 0.85f, 0.2f, 1});

  garage->btnMoreGames =
      M::Action("MoreGames", root, {1, 1}, {-280, -24}, {230, 64}, K::MORE_GAMES, nullptr, W::ACCENT);

  BuildGift(scene, *garage, root);
  BuildDrivingSettings(*garage, root);
  // Last, because it reads btnUpgrade, btnNext and btnBack.
  BuildUpgrades(scene, *garage, root);
  return true;
}

}  // namespace pv
