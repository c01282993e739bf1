#pragma once
// The garage's customisation: wheels, paint and number plate previewed on the shown car and
// bought with coins; cancelling puts the stored look back.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class InputField;
class Text;

class ModUI : public Component {
 public:
  enum class Type : int32_t { NONE = 0, WHEELS = 1, COLOR = 2, LICENCE_PLATE = 3 };
  int32_t id = -1;   // wheel or paint index; negative: the car's own
  int32_t cost = 0;  // coins
  Type type = Type::NONE;

  // Awake, not Start: the option panels open and are clicked in the same frame.
  void Awake() override;
  void OnSelected();
};

class VehicleUpgrade : public Component {
 public:
  static VehicleUpgrade* Instance;
  static constexpr int32_t PLATE_COST = 50;
  // Set once the rating reward has been earned.
  static constexpr const char* PREFS_RATING_REWARD = "isCanShow";
  static constexpr const char* NOT_ENOUGH_COINS = "没有足够的金币";

  Ref<Button> btnUpgrade;
  Ref<GameObject> panelUpgradeSelect;
  Ref<Button> btnWheels;
  Ref<Button> btnColor;
  Ref<Button> btnLicencePlate;
  Ref<Button> btnClose;
  Ref<GameObject> btnNext;
  Ref<GameObject> btnBack;
  Ref<GameObject> panelUpgrade;
  Ref<GameObject> panelWheels;
  Ref<GameObject> panelColor;
  Ref<GameObject> panelLicencePlate;
  Ref<Text> lblCost;
  Ref<Button> cancel;
  Ref<Button> accept;
  Ref<InputField> plateText;

  ModUI::Type activeMod = ModUI::Type::NONE;
  int32_t modId = -1;
  int32_t modCost = 0;
  bool modApplied = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowModOptions();
  void OnModSelected(ModUI::Type mod);
  void ApplyUpgrade(int id, int cost);
  void Accept();
  void Cancel();
  // Shows the typed plate text on the shown car's plates while the plate is being edited.
  void PreviewPlate(const std::string& typed);
};

}  // namespace pv
