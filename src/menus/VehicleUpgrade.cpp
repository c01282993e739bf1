/*
 * Runs the garage's customisation as a small state machine shared through activeMod, modId,
 * modCost and modApplied. Choosing a category sets activeMod and opens its panel; a click on a
 * ModUI option reaches ApplyUpgrade, which previews it on the shown car and notes its id and
 * price. Accept charges the coins and writes the choice to the car's record or the plate text,
 * then ends through Cancel, which reloads the stored look and resets the panels. Cancel is
 * therefore the common way out, both after a purchase and without one.
 */
#include "menus/VehicleUpgrade.h"

#include <string>

#include "cameras/CameraOrbit.h"
#include "core/KVR_ChangableColor.h"
#include "core/LicencePlate.h"
#include "core/PlayerData.h"
#include "core/hud/UIMessage.h"
#include "localization/UpperCase.h"
#include "menus/VehicleModel.h"
#include "menus/VehicleSelect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/NativeHandler.h"

namespace pv {

VehicleUpgrade* VehicleUpgrade::Instance = nullptr;

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
VehicleModel* Shown() {
  return VehicleSelect::Instance ? VehicleSelect::Instance->currentVehicle : nullptr;
}
// Stops the camera's idle orbit while an option panel is open; Cancel turns it back on.
void Idle(bool enabled) {
  if (CameraOrbit::Instance) CameraOrbit::Instance->idleOrbitEnabled = enabled;
}
}  // namespace

void ModUI::Awake() {
  if (auto* b = gameObject->GetComponent<Button>()) b->onClick.AddListener([this] { OnSelected(); });
  const KVR_ChangableColor& paints = KVR_ChangableColor::Instance();
  // An id outside the paint list, such as -1 for the car's own paint, leaves the button image as
  // it was.
  if (type == Type::COLOR && paints.IsValidIndex(id))
    if (auto* img = gameObject->GetComponent<Image>())
      img->color = paints.colors[static_cast<size_t>(id)].color;
}

// Passes no type: ApplyUpgrade goes by activeMod, so an option acts as whatever category is open.
void ModUI::OnSelected() {
  if (VehicleUpgrade::Instance) VehicleUpgrade::Instance->ApplyUpgrade(id, cost);
}

void VehicleUpgrade::Awake() {
  Instance = this;
}

void VehicleUpgrade::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VehicleUpgrade::Start() {
  // Skips unassigned buttons, so a scene may leave some of them out.
  auto attach = [](const Ref<Button>& b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
  };
  attach(btnUpgrade, [this] { ShowModOptions(); });
  attach(btnClose, [this] { Cancel(); });
  attach(btnWheels, [this] { OnModSelected(ModUI::Type::WHEELS); });
  attach(btnColor, [this] { OnModSelected(ModUI::Type::COLOR); });
  attach(btnLicencePlate, [this] { OnModSelected(ModUI::Type::LICENCE_PLATE); });
  attach(cancel, [this] { Cancel(); });
  attach(accept, [this] { Accept(); });
  if (plateText)
    plateText->onValueChanged.AddListener([this](const std::string& typed) { PreviewPlate(typed); });
  if (VehicleSelect::Instance) Show(VehicleSelect::Instance->panelSelect.Get(), true);
  Show(panelUpgradeSelect.Get(), false);
  Show(panelUpgrade.Get(), false);
  // Brings the panels, the price and the shown car to the same resting state as after a closed
  // edit.
  Cancel();
}

void VehicleUpgrade::ShowModOptions() {
  Show(btnBack.Get(), false);
  Show(btnNext.Get(), false);
  Show(panelUpgradeSelect.Get(), true);
}

void VehicleUpgrade::OnModSelected(ModUI::Type mod) {
  // Set first because ApplyUpgrade, called below for the plate, and PreviewPlate both read it.
  activeMod = mod;
  Show(panelUpgradeSelect.Get(), false);
  if (VehicleSelect::Instance) Show(VehicleSelect::Instance->panelSelect.Get(), false);
  Show(panelUpgrade.Get(), true);
  Show(panelWheels.Get(), mod == ModUI::Type::WHEELS);
  Show(panelColor.Get(), mod == ModUI::Type::COLOR);
  Show(panelLicencePlate.Get(), mod == ModUI::Type::LICENCE_PLATE);
  if (mod == ModUI::Type::LICENCE_PLATE) {
    if (plateText) plateText->SetText(LicencePlate::GetText());
    // The plate has no option to click, so opening it already counts as applied at PLATE_COST;
    // otherwise Accept would treat it as a cancel. The id 0 only ends up in the tracked event.
    ApplyUpgrade(0, PLATE_COST);
  }
  if (lblCost) lblCost->text = std::to_string(modCost);
  Idle(false);
}

// Changes only the preview and the pending choice; a later click replaces id and cost, so Accept
// charges just the last one.
void VehicleUpgrade::ApplyUpgrade(int id, int cost) {
  modId = id;
  modCost = cost;
  if (VehicleModel* car = Shown()) {
    if (activeMod == ModUI::Type::COLOR) car->ApplyColor(id);
    if (activeMod == ModUI::Type::WHEELS) car->ApplyWheels(id);
  }
  if (lblCost) lblCost->text = std::to_string(cost);
  modApplied = true;
}

void VehicleUpgrade::PreviewPlate(const std::string& typed) {
  // Only while the plate editor is open: the field keeps its text after the editor closes.
  if (activeMod != ModUI::Type::LICENCE_PLATE || !panelUpgrade || !panelUpgrade->ActiveSelf()) return;
  if (VehicleModel* car = Shown())
    for (LicencePlate* plate : car->gameObject->GetComponentsInChildren<LicencePlate>())
      plate->Preview(typed);
}

void VehicleUpgrade::Accept() {
  // Nothing was picked since the last Cancel, so there is nothing to charge.
  if (!modApplied) {
    Cancel();
    return;
  }
  PlayerData& player = PlayerData::Instance();
  // With 49 coins a 50-coin plate is refused, with 50 it is bought and 0 remain. A refusal leaves
  // the panel and the preview open, so another option can be picked.
  if (player.money < modCost) {
    UIMessage::Show(NOT_ENOUGH_COINS);
    return;
  }
  VehicleModel* car = Shown();
  switch (activeMod) {
    case ModUI::Type::LICENCE_PLATE: {
      const std::string text = ToUpperText(plateText ? plateText->GetText() : std::string());
      // Compared after upper-casing, so confirming an unchanged plate, even typed in lower case,
      // costs nothing.
      if (text != LicencePlate::GetText()) {
        player.money -= modCost;
        LicencePlate::SetText(text);
        LicencePlate::ReloadAll();
        NativeHandler::TrackEvent("licence_plate_applied", std::to_string(modId));
      }
      break;
    }
    case ModUI::Type::COLOR:
      // Without a shown car there is no record to write to, so no coins are taken.
      if (!car) break;
      player.money -= modCost;
      car->Record().SetActiveColor(modId);
      NativeHandler::TrackEvent("color_applied", std::to_string(modId));
      break;
    case ModUI::Type::WHEELS:
      if (!car) break;
      player.money -= modCost;
      car->Record().SetActiveWheels(modId);
      NativeHandler::TrackEvent("wheels_applied", std::to_string(modId));
      break;
    case ModUI::Type::NONE:
      break;
  }
  player.Save();
  // Must follow the record changes: Cancel reloads the car from what is stored, which now includes
  // the purchase.
  Cancel();
}

void VehicleUpgrade::Cancel() {
  modCost = 0;
  if (lblCost) lblCost->text.clear();
  if (VehicleModel* car = Shown()) {
    car->Load();
    for (LicencePlate* plate : car->gameObject->GetComponentsInChildren<LicencePlate>()) plate->Reload();
  }
  if (VehicleSelect::Instance) Show(VehicleSelect::Instance->panelSelect.Get(), true);
  Show(panelUpgradeSelect.Get(), false);
  Show(panelUpgrade.Get(), false);
  Show(btnBack.Get(), true);
  // A locked car keeps the next button hidden; without a VehicleSelect it is shown.
  Show(btnNext.Get(), VehicleSelect::Instance ? VehicleSelect::Instance->CurrentUnlocked() : true);
  Idle(true);
  modApplied = false;
}

}  // namespace pv
