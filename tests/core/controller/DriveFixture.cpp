/*
 * Sets up a whole game on a temporary folder and steps it at 0.02 s a frame. SetUp points the
 * stores at the folder, clears the shared state left by earlier tests and registers the component
 * types and the game scene. Begin then loads the scene and waits for the player, PressStart gives
 * the car to the test's input, and PlaceCar and RunUntilEnded move the drive to its end. The later
 * helpers need the earlier steps: without a player, Car returns null.
 */
#include "DriveFixture.h"

#include "core/KVR_ChangableColor.h"
#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "core/controller/AdRequests.h"
#include "core/controller/ControllerComponents.h"
#include "core/controller/GameController.h"
#include "core/controller/GameScene.h"
#include "core/hud/GameUI.h"
#include "core/hud/HUDComponents.h"
#include "localization/Localizator.h"
#include "multiplayer/ReplayFile.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIComponents.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/VehicleComponents.h"
#include "player/Player.h"
#include "player/PlayerComponents.h"
#include "services/NativeHandler.h"
#include "services/WebConfigurator.h"
#include "sound/SoundComponents.h"

namespace pv {

void DriveFixture::SetUp() {
  ReplayFile::SetDataFolder(dir.string());
  Prefs::SetBackend(nullptr);
  PreferenceStore::Instance().Open(dir);
  // Reset after the store is open on the new folder, so the next use reads from there.
  PlayerData::Reset();
  PlayerSelection::Reset();
  Localizator::Reset();
  WebConfigurator::Reset();
  NativeHandler::Reset();
  AdRequests::Reset();
  KVR_Settings::Reset();
  KVR_ChangableColor::Unload();
  KVR_ChangableWheels::Unload();

  // Types are registered before a scene loads, because scene files name their components by type.
  RegisterUIComponents();
  RegisterAudioComponents();
  RegisterSoundComponents();
  RegisterPhysicsComponents();
  RegisterRenderComponents();  // the package's wheel models carry renderers
  RegisterVehicleComponents();
  RegisterPlayerComponents();
  RegisterHUDComponents();
  RegisterControllerComponents();
  engine.AddModule<PhysicsWorld>();
  engine.AddModule<AudioSystem>();
  engine.GetAssets().AddRootBack(PAVOLETTE_TEST_ASSETS);
  GameScene::Register(engine);
  // The golf needs no unlocking, so it suits a fresh store.
  PlayerSelection::Instance().vehicle = VehicleData::VehicleIndex::GOLF_GTI;
}

void DriveFixture::TearDown() {
  // The folder is deleted with the fixture, after TearDown, so the store lets go of it first.
  PreferenceStore::ResetInstance();
  Prefs::SetBackend(nullptr);
  PlayerData::Reset();
  ReplayFile::SetDataFolder("");
}

bool DriveFixture::Begin(PlayerSelection::GameMode mode, int map, int level) {
  PlayerSelection& sel = PlayerSelection::Instance();
  sel.gameMode = mode;
  sel.map = map;
  sel.level = level;
  engine.Scenes().LoadScene("game");
  // Gives up after 50 frames, one second of game time.
  for (int i = 0; i < 50; ++i) {
    engine.Tick(0.02f);
    GameUI* ui = GameUI::Instance;
    // The panel alone is not enough: the tests need the car, which comes with the player.
    if (ui && ui->panelStart && ui->panelStart->ActiveSelf() && Player::Instance) return true;
    // A free ride starts without the panel.
    if (GameController::Instance && GameController::Instance->driveStarted && Player::Instance) return true;
  }
  return false;
}

Button* DriveFixture::UIButton(const std::string& path) const {
  if (!GameUI::Instance) return nullptr;
  Transform* t = GameUI::Instance->transform->Find(path);
  return t ? t->gameObject->GetComponent<Button>() : nullptr;
}

bool DriveFixture::PressStart() {
  if (GameController::Instance && GameController::Instance->driveStarted) {
    if (Car()) Car()->SetInputSource(&input);
    return true;
  }
  // Pressing fails if the button is missing or refuses the press, and the car then keeps its
  // former input.
  Button* start = UIButton("PanelStart/Buttons/StartButton");
  if (!start || !start->Press()) return false;
  if (Car()) Car()->SetInputSource(&input);
  return true;
}

KVR_CarController* DriveFixture::Car() const {
  return Player::Instance ? Player::Instance->carController : nullptr;
}

void DriveFixture::PlaceCar(float z, float speedKmh) {
  KVR_CarController* car = Car();
  // Leaves only this function; the calling test carries on.
  ASSERT_NE(car, nullptr);
  car->transform->SetPositionAndRotation(Vector3(0, 0.05f, z), math::Identity());
  // From km/h to m/s: 36 becomes 10.
  car->Body()->SetVelocity(Vector3(0, 0, speedKmh / 3.6f));
  // Leftover spin would turn the car off its straight line.
  car->Body()->SetAngularVelocity(Vector3(0));
}

bool DriveFixture::RunUntilEnded(float seconds) {
  for (float t = 0; t < seconds; t += 0.02f) {
    engine.Tick(0.02f);
    GameController* gc = GameController::Instance;
    // Looked at after each frame, so the caller gets control back in the frame that ended the
    // drive.
    if (gc && (gc->levelCompleted || gc->levelFailed)) return true;
  }
  return false;
}

}  // namespace pv
