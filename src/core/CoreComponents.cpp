/*
 * Ties component types and their fields to the text names they are registered under. Each chain
 * names one type, then binds strings to its public members; a field left out here is not bound by
 * this code.
 */
#include "core/CoreComponents.h"

#include "core/KVR_ChangableColorAsset.h"
#include "core/LicencePlate.h"
#include "core/TestController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace pv {

void RegisterCoreComponents() {
  // The two lists pair up by index, and LoadColors accepts a shorter textures list by filling in
  // empty names.
  ComponentRegistry::Get()
      .Register<KVR_ChangableColorAsset>("KVR_ChangableColorAsset")
      .Field("colors", &KVR_ChangableColorAsset::colors)
      .Field("textures", &KVR_ChangableColorAsset::textures);
  // The plate's shown text is not registered, because Reload derives it from these fields or the
  // stored text.
  ComponentRegistry::Get()
      .Register<LicencePlate>("LicencePlate")
      .Field("ownText", &LicencePlate::ownText)
      .Field("text", &LicencePlate::text)
      .Field("ink", &LicencePlate::ink)
      .Field("paper", &LicencePlate::paper);
  ComponentRegistry::Get()
      .Register<TestController>("TestController")
      .Field("IsTest", &TestController::IsTest)
      .Field("btnTestSettings", &TestController::btnTestSettings)
      .Field("panelTestSettings", &TestController::panelTestSettings)
      .Field("btnAddmoney", &TestController::btnAddmoney)
      .Field("btnClearAll", &TestController::btnClearAll)
      .Field("btnClose", &TestController::btnClose);
}

}  // namespace pv
