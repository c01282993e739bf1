/*
 * Wires the test panel's buttons in Awake, skipping those that are not set; only the opening
 * button's visibility depends on IsTest.
 */
#include "core/TestController.h"

#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {

void TestController::Awake() {
  if (btnTestSettings) {
    btnTestSettings->gameObject->SetActive(IsTest);
    btnTestSettings->onClick.AddListener([this] {
      if (panelTestSettings) panelTestSettings->SetActive(true);
    });
  }
  if (btnAddmoney)
    btnAddmoney->onClick.AddListener([] {
      // Saved at once, because the added coins would otherwise exist only in memory.
      PlayerData::Instance().money += ADD_MONEY;
      PlayerData::Instance().Save();
    });
  if (btnClearAll) btnClearAll->onClick.AddListener([] { PlayerData::DeleteAll(); });
  if (btnClose)
    btnClose->onClick.AddListener([this] {
      if (panelTestSettings) panelTestSettings->SetActive(false);
    });
}

}  // namespace pv
