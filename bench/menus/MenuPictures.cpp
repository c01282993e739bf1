// Draws every menu screen off-screen at 1280x720 into PNG files, with the panels a player opens:
//   menu_pictures OUTPUT_FOLDER
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Setup.h"
#include "cameras/CameraOrbit.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "menus/MainMenu.h"
#include "menus/VehicleUpgrade.h"
#include "platform/engine/Engine.h"
#include "platform/render/EglContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/ReviewController.h"
#include "services/RewardedAd.h"
#include "services/UpdateController.h"
#include "services/WebConfigurator.h"

using namespace pv;

namespace {

// A missing object, an object without a Button and a press that is turned down all end in the same
// message. The run goes on, so later pictures are still written but may show the wrong panel.
void Press(const std::string& path) {
  GameObject* o = GameObject::Find(path);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->Press()) std::fprintf(stderr, "menu_pictures: cannot press %s\n", path.c_str());
}

}  // namespace

// One engine serves all the pictures, so each shot starts from the panels, language and selection
// the one before left behind; moving or removing a shot can break the presses after it. Failed
// presses and writes are only reported on stderr: the exit code is then still 0.
int main(int argc, char** argv) {
  if (argc < 2) return std::fprintf(stderr, "usage: menu_pictures OUTPUT_FOLDER\n"), 2;
  const std::string out = argv[1];
  auto created = EglContext::Create(false);
  if (!created) return std::fprintf(stderr, "no off-screen GL: %s\n", created.error().c_str()), 1;
  std::shared_ptr<EglContext> context = std::move(*created);
  RegisterAllComponents();
  Engine engine;
  CommandLine cl;
  cl.headless = true;
  engine.GetAssets().AddRootBack(PV_SOURCE_ASSETS);
  engine.GetAssets().AddRootBack(PV_GENERATED_ASSETS);
  InstallModules(engine, cl);
  // Added by hand, because a headless InstallModules leaves the renderer out.
  Renderer& renderer = engine.AddModule<Renderer>(false);
  renderer.KeepAlive(context);
  renderer.UseOffscreenScreen(1280, 720);
  Prefs::SetBackend(nullptr);
  Localizator::SetLanguage(static_cast<int>(Localizator::Language::ENG));
  // Holds back the review prompt, which gets a picture of its own further down.
  ReviewController::IsStartRegistered = true;
  // A played store: coins, experience, a few lessons with stars.
  PlayerData::Instance().money = 900;
  PlayerData::Instance().xp = 1460;
  PlayerData::Instance().Save();
  // Only the first element names its type; the others take it from there. {1, 2} gives lesson 1 of
  // map 0 two stars and marks it passed.
  for (auto [level, stars] : {std::pair{0, 3}, {1, 2}, {2, 3}, {3, 1}}) {
    LevelData::SetLevelStars(0, level, stars);
    LevelData::SetLevelPassed(0, level);
  }

  // Game time moves by a fixed 0.02 s a frame whatever the drawing takes: 30 frames are 0.6 s.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  };
  auto open = [&](const std::string& scene) {
    engine.Scenes().LoadScene(scene);
    frames(5);
  };
  // The action runs first, then 0.6 s of game time lets its effect settle before the screen is
  // read.
  auto shot = [&](const std::string& name, const std::function<void()>& before = nullptr) {
    if (before) before();
    frames(30);
    if (!PixelImage::WritePng(out + "/" + name + ".png", renderer.ReadScreen()))
      std::fprintf(stderr, "menu_pictures: cannot write %s\n", name.c_str());
  };

  open("splash");
  shot("menu_splash");
  // With the 5 frames of the opening and the 30 of the shot, the splash has had 95 frames, or 1.9
  // s, before the next shot adds its own.
  frames(60);  // on to the main menu by itself
  shot("menu_main_zh");
  shot("menu_terms", [] { GameObject::FindObjectOfType<MainMenu>()->ShowTOS(); });
  // Pressed outside a shot: no picture is taken, and no frame runs before the next shot presses
  // Play.
  Press("Canvas/Root/PanelTOS/Box/Accept");
  shot("menu_game_mode", [] { Press("Canvas/Root/Play"); });
  shot("menu_character", [] { Press("Canvas/Root/PanelGameMode/Box/FreeRide"); });
  // Closes the two dialogs opened by the last shots, the newest first, before opening the
  // settings.
  shot("menu_settings", [] {
    Press("Canvas/Root/PanelCharacter/Box/Close");
    Press("Canvas/Root/PanelGameMode/Box/Close");
    Press("Canvas/Root/Settings");
  });
  shot("menu_desktop", [] { Press("Canvas/Root/PanelSettings/Box/Desktop"); });
  shot("menu_main_de", [] {
    Press("Canvas/Root/PanelDesktop/Box/Close");
    Press("Canvas/Root/PanelSettings/Box/Close");
    Localizator::ChangeLanguage(static_cast<int>(Localizator::Language::GER));
  });
  shot("menu_main_ru", [] { Localizator::ChangeLanguage(static_cast<int>(Localizator::Language::RUS)); });
  shot("menu_exit", [] { Press("Canvas/Root/Exit"); });
  shot("menu_update", [] {
    Press("Canvas/Root/PanelExit/Box/No");
    // Raises the event directly, so the picture does not depend on a web answer.
    WebConfigurator::onUpdateAvailable.Invoke();
  });
  // Static state outlives the scene, so it is cleared before the main menu opens again.
  UpdateController::NEW_VERSION_AVAILABLE = false;
  Localizator::ChangeLanguage(static_cast<int>(Localizator::Language::ENG));

  // The review prompt, as on a third start.
  ReviewController::IsStartRegistered = false;
  // With two starts stored and the flag cleared, opening the menu counts as the third.
  Prefs::SetInt(ReviewController::PREFS_GAME_START_COUNT, 2);
  open("main");
  shot("menu_review");
  ReviewController::IsStartRegistered = true;

  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::CAREER;
  open("vehicle_select");
  shot("menu_garage");
  shot("menu_garage_locked", [] { Press("Canvas/Root/PanelSelect/Following"); });
  shot("menu_garage_paint", [] {
    // Steps back from the locked car of the last picture to the one before it.
    Press("Canvas/Root/PanelSelect/Previous");
    Press("Canvas/Root/PanelSelect/Upgrade");
    Press("Canvas/Root/PanelUpgradeSelect/Color");
    Press("Canvas/Root/PanelUpgrade/Colors/Colors2");
  });
  shot("menu_garage_plate", [] {
    Press("Canvas/Root/PanelUpgrade/Cancel");
    Press("Canvas/Root/PanelSelect/Upgrade");
    Press("Canvas/Root/PanelUpgradeSelect/Plate");
  });
  // A plate being typed shows on the car at once: the rear plate up close, editor open.
  shot("menu_garage_plate_typed", [] {
    if (auto* field = GameObject::Find("Canvas/Root/PanelUpgrade/Plate")->GetComponent<InputField>()) {
      // Emptied first, so that the typed text does not follow the plate already there.
      field->SetText("");
      field->Type("pv 2026");
    }
    GameObject* eye = GameObject::Find("Camera");
    // The orbit would otherwise move the camera again during the frames before the picture.
    if (auto* orbit = eye ? eye->GetComponent<CameraOrbit>() : nullptr) orbit->SetEnabled(false);
    if (GameObject* plate = GameObject::Find("Cars/golf/PlateRear")) {
      Vector3 at = plate->transform->Position();
      // The offset is along the world's axes, not the plate's: a plate at (0, 0.5, -2) puts the
      // eye at (-0.9, 1.1, -4.6).
      eye->transform->SetPosition(at + Vector3(-0.9f, 0.6f, -2.6f));
      eye->transform->LookAt(at + Vector3(0, 0.45f, 0));  // the plate below the editor
    }
  });
  // The rear number plate up close, in the default text.
  shot("menu_garage_number_plate", [] {
    Press("Canvas/Root/PanelUpgrade/Cancel");  // the stored plate is back
    GameObject* eye = GameObject::Find("Camera");
    if (auto* orbit = eye ? eye->GetComponent<CameraOrbit>() : nullptr) orbit->SetEnabled(false);
    if (GameObject* plate = GameObject::Find("Cars/golf/PlateRear")) {
      Vector3 at = plate->transform->Position();
      eye->transform->SetPosition(at + Vector3(0.35f, 0.25f, -1.3f));
      eye->transform->LookAt(at);
    }
  });
  // A fresh load brings back the camera and its orbit, which the two close-ups changed, and closes
  // the panels.
  open("vehicle_select");
  // A rewarded video ready: the gift button and its dialog.
  shot("menu_garage_gift", [] {
    // Calls the handler itself, so the gift button shows without a real video being loaded.
    if (RewardedAd::Instance) RewardedAd::Instance->OnRewardedAdReady();
    Press("Canvas/Root/Gift");
  });
  if (RewardedAd::Instance) RewardedAd::Instance->OnRewardedAdCompleted();
  shot("menu_driving_settings", [] {
    Press("Canvas/Root/PanelReward/Box/Close");
    Press("Canvas/Root/Next");
  });
  open("map_select");
  shot("menu_map_select");
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::FREE_RIDE;
  // Opened again because the mode has changed since the last load.
  open("map_select");
  shot("menu_map_select_free_ride");
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::CAREER;
  PlayerSelection::Instance().map = 0;
  open("level_select");
  shot("menu_level_select", [] { Press("Canvas/Root/Plates/Plate1"); });
  PlayerSelection::Instance().map = 2;
  open("level_select");
  shot("menu_level_select_final", [] { Press("Canvas/Root/NextSet"); });
  // The first lesson just after its start, from the chase camera: the car's plate and shadow.
  PlayerSelection::Instance().map = 0;
  PlayerSelection::Instance().level = 0;
  open("game");
  // Ticks one frame at a time until the start button exists, for 300 frames (6 s) at most. If it
  // never comes, the press below reports it and the picture is taken anyway.
  for (int i = 0; i < 300 && !GameObject::Find("Canvas/PanelStart/Buttons/StartButton"); ++i) frames(1);
  frames(20);
  shot("drive_start", [] { Press("Canvas/PanelStart/Buttons/StartButton"); });
  return 0;
}
