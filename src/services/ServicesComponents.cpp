/*
 * Puts five components into the registry under text names and pairs the fields of three of them
 * with member pointers. The compiler checks the pointers but not the strings, so renaming a member
 * leaves its text name as it was.
 */
#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/ReviewController.h"
#include "services/RewardDialog.h"
#include "services/RewardedAd.h"
#include "services/UpdateController.h"
#include "services/WebConfiguratorWorker.h"

namespace pv {

void RegisterServicesComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  // No fields here: the worker receives addresses and file paths as arguments of its Load calls.
  r.Register<WebConfiguratorWorker>("WebConfiguratorWorker");
  // No fields here either: readiness and the callbacks are run-time state.
  r.Register<RewardedAd>("RewardedAd");
  r.Register<RewardDialog>("RewardDialog")
      .Field("panelRewarded", &RewardDialog::panelRewarded)
      .Field("lblDescription", &RewardDialog::lblDescription)
      .Field("btnWatch", &RewardDialog::btnWatch)
      .Field("giftButton", &RewardDialog::giftButton);
  // NEW_VERSION_AVAILABLE is static and shared between screens, and the listener state belongs to
  // OnEnable and OnDisable, so neither is a field.
  r.Register<UpdateController>("UpdateController")
      .Field("updatePanel", &UpdateController::updatePanel)
      .Field("updateButton", &UpdateController::updateButton);
  r.Register<ReviewController>("ReviewController")
      .Field("uiReview", &ReviewController::uiReview)
      .Field("questionDialog", &ReviewController::questionDialog)
      .Field("positiveDialog", &ReviewController::positiveDialog)
      .Field("negativeDialog", &ReviewController::negativeDialog)
      .Field("questionOk", &ReviewController::questionOk)
      .Field("questionNok", &ReviewController::questionNok)
      .Field("positiveOk", &ReviewController::positiveOk)
      .Field("positiveClose", &ReviewController::positiveClose)
      .Field("negativeText", &ReviewController::negativeText)
      .Field("negativeOk", &ReviewController::negativeOk)
      .Field("negativeClose", &ReviewController::negativeClose);
}

}  // namespace pv
