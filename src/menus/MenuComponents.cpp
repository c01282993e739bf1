/*
 * Enters the menu component types in the component registry, each under a text name and with the
 * members that a scene file may set. The names are plain strings tied to those files: renaming a
 * class or member in C++ does not change them, while changing a string breaks the files that use
 * it. Register returns an object on which the Field calls chain. The member pointers are checked
 * by the compiler, so a member that is removed or renamed stops the build here.
 */
#include "menus/MenuComponents.h"

#include "menus/CloseDialog.h"
#include "menus/DesktopSettings.h"
#include "menus/LevelPlate.h"
#include "menus/LevelSelector.h"
#include "menus/LogoManager.h"
#include "menus/MainMenu.h"
#include "menus/MapSelectScreen.h"
#include "menus/MoneyButton.h"
#include "menus/OffsetScroller.h"
#include "menus/Presentation.h"
#include "menus/ShadowProjector.h"
#include "menus/Shop.h"
#include "menus/SlideIn.h"
#include "menus/SplashScreen.h"
#include "menus/UIClose.h"
#include "menus/UISliderController.h"
#include "menus/UIToggleButton.h"
#include "menus/VehicleModel.h"
#include "menus/VehicleShadow.h"
#include "menus/VehicleUpgrade.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pv {

// Components from other folders that the menu screens use, UICoinsCollected or ReviewController
// for instance, have no entry in this list.
void RegisterMenuComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<SplashScreen>("SplashScreen").Field("logo", &SplashScreen::logo);
  r.Register<LogoManager>("LogoManager")
      .Field("ageBadge", &LogoManager::ageBadge)
      .Field("lblLegalNotice", &LogoManager::lblLegalNotice)
      .Field("lblAgeNotice", &LogoManager::lblAgeNotice);
  // The four addresses are registered beside the widget references, so a scene file can replace
  // the defaults given in the class.
  r.Register<MainMenu>("MainMenu")
      .Field("panelGameMode", &MainMenu::panelGameMode)
      .Field("panelCharacter", &MainMenu::panelCharacter)
      .Field("panelCharacterClose", &MainMenu::panelCharacterClose)
      .Field("panelSettings", &MainMenu::panelSettings)
      .Field("btnSound", &MainMenu::btnSound)
      .Field("dropdownLanguage", &MainMenu::dropdownLanguage)
      .Field("panelSignIn", &MainMenu::panelSignIn)
      .Field("btnSignIn", &MainMenu::btnSignIn)
      .Field("panelTOS", &MainMenu::panelTOS)
      .Field("btnTOSAccept", &MainMenu::btnTOSAccept)
      .Field("btnTOSWeb", &MainMenu::btnTOSWeb)
      .Field("panelUpdate", &MainMenu::panelUpdate)
      .Field("panelReview", &MainMenu::panelReview)
      .Field("panelExit", &MainMenu::panelExit)
      .Field("panelDesktop", &MainMenu::panelDesktop)
      .Field("lblXP", &MainMenu::lblXP)
      .Field("contactAddress", &MainMenu::contactAddress)
      .Field("webAddress", &MainMenu::webAddress)
      .Field("instagramAddress", &MainMenu::instagramAddress)
      .Field("facebookAddress", &MainMenu::facebookAddress);
  r.Register<MapSelectScreen>("MapSelectScreen").Field("txtTip", &MapSelectScreen::txtTip);
  r.Register<LevelSelector>("LevelSelector").Field("levelPlatesHolder", &LevelSelector::levelPlatesHolder);
  // Without fields, a scene file can place this component but set nothing on it. The same goes for
  // Presentation and VehicleShadow.
  r.Register<LevelPlate>("LevelPlate");
  r.Register<UIToggleButton>("UIToggleButton")
      .Field("button", &UIToggleButton::button)
      .Field("on", &UIToggleButton::on)
      .Field("off", &UIToggleButton::off)
      .Field("id", &UIToggleButton::id)
      .Field("deactivable", &UIToggleButton::deactivable);
  r.Register<UISliderController>("UISliderController")
      .Field("key", &UISliderController::key)
      .Field("defaultValue", &UISliderController::defaultValue)
      .Field("slider", &UISliderController::slider)
      .Field("fill", &UISliderController::fill);
  r.Register<SlideIn>("SlideIn")
      .Field("startPosition", &SlideIn::startPosition)
      .Field("endPosition", &SlideIn::endPosition)
      .Field("delayTime", &SlideIn::delayTime)
      .Field("targetTime", &SlideIn::targetTime);
  r.Register<UIClose>("UIClose").Field("panel", &UIClose::panel);
  r.Register<OffsetScroller>("OffsetScroller").Field("scrollSpeed", &OffsetScroller::scrollSpeed);
  r.Register<Presentation>("Presentation");
  r.Register<ShadowProjector>("ShadowProjector").Field("shadowDeltaY", &ShadowProjector::shadowDeltaY);
  r.Register<VehicleShadow>("VehicleShadow");
  r.Register<CloseDialog>("CloseDialog").Field("dialog", &CloseDialog::dialog);
  using T = ModUI::Type;
  // EnumField pairs each text with its value, so a file can say COLOR instead of a number and
  // keeps its meaning if the enumerators are reordered. A new enumerator can be named in files
  // only after it gets a pair here.
  r.Register<ModUI>("ModUI")
      .Field("id", &ModUI::id)
      .Field("cost", &ModUI::cost)
      .EnumField("type", &ModUI::type,
                 {{"NONE", T::NONE},
                  {"WHEELS", T::WHEELS},
                  {"COLOR", T::COLOR},
                  {"LICENCE_PLATE", T::LICENCE_PLATE}});
  r.Register<MoneyButton>("MoneyButton").Field("money", &MoneyButton::money);
  using V = VehicleData::VehicleIndex;
  // The vehicle names work like the types above: each text carries its own value, so the order of
  // the pairs has no meaning.
  r.Register<VehicleModel>("VehicleModel")
      .EnumField("id", &VehicleModel::id,
                 {{"HUMMER", V::HUMMER},
                  {"CORVETTE", V::CORVETTE},
                  {"BMW_M3", V::BMW_M3},
                  {"FERRARI", V::FERRARI},
                  {"GOLF_GTI", V::GOLF_GTI},
                  {"R8", V::R8},
                  {"S_COUPE", V::S_COUPE},
                  {"PORSCHE", V::PORSCHE},
                  {"MINI", V::MINI},
                  {"AUDI_A7", V::AUDI_A7}});
  // The key labels are not registered: BuildDesktop in the main menu's builder appends them to
  // keyLabels row by row.
  r.Register<DesktopSettings>("DesktopSettings")
      .Field("btnFullscreen", &DesktopSettings::btnFullscreen)
      .Field("dropdownSize", &DesktopSettings::dropdownSize);
  // Here the m_ prefix is part of the name used in files.
  r.Register<Shop>("Shop")
      .Field("m_PanelHaoPing", &Shop::m_PanelHaoPing)
      .Field("m_PanelHaoPingCallBack", &Shop::m_PanelHaoPingCallBack);
}

}  // namespace pv
