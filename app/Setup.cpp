/*
 * Connects the parts of the game to the engine at start-up. RunGame calls RegisterAllComponents
 * and then InstallModules, after the asset folders are set and before it loads a scene or starts a
 * drive. The first function registers component types and needs no engine; the second adds modules
 * to the given engine, then registers the scenes and their parts. Neither returns a status, so the
 * caller goes straight on.
 */
#include "Setup.h"

#include "art/ArtMeshes.h"
#include "cameras/CameraComponents.h"
#include "core/CoreComponents.h"
#include "core/controller/ControllerComponents.h"
#include "core/controller/GameScene.h"
#include "core/hud/HUDComponents.h"
#include "core/play/InstructorDrive.h"
#include "core/play/PlayComponents.h"
#include "freeride/FreeRideComponents.h"
#include "highway/HighwayComponents.h"
#include "localization/TextLocalizator.h"
#include "menus/MenuComponents.h"
#include "menus/MenuScenes.h"
#include "menus/ShadowProjector.h"
#include "multiplayer/MultiplayerComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "player/PlayerComponents.h"
#include "rules/RulesComponents.h"
#include "sandbox/SandboxComponents.h"
#include "services/ServicesComponents.h"
#include "sound/SoundComponents.h"
#include "traffic/TrafficComponents.h"

namespace pv {

// Each area of the game has its own register function, and this is the one list of them: a new
// area needs its call here before any scene uses its components.
void RegisterAllComponents() {
  RegisterArtMeshes();  // the meshes templates and scenes name
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterSandboxComponents();
  RegisterVehicleComponents();
  RegisterCoreComponents();
  RegisterLocalizationComponents();
  RegisterRulesComponents();
  RegisterTrafficComponents();
  RegisterHighwayComponents();
  RegisterUIComponents();
  RegisterAudioComponents();
  RegisterSoundComponents();
  RegisterHUDComponents();
  RegisterPlayerComponents();
  RegisterControllerComponents();
  RegisterPlayComponents();
  RegisterCameraComponents();
  RegisterFreeRideComponents();
  RegisterMultiplayerComponents();
  RegisterServicesComponents();
  RegisterMenuComponents();
}

void InstallModules(Engine& engine, const CommandLine& cl) {
  engine.AddModule<InputModule>();   // headless runs read simulated input through it
  engine.AddModule<EventSystem>();   // after the input it routes to the interface
  engine.AddModule<PhysicsWorld>();  // headless runs too: the rules are triggers and rays
  // Added for every run, as nothing here branches on the flags.
  engine.AddModule<HttpClient>();
  // Silent until the window's first frame is shown; headless runs stay silent.
  engine.AddModule<AudioSystem>();
  GameScene::Register(engine);
  // Parts are passed as function addresses without the engine, so this list can grow without a
  // change to GameScene's own registration.
  GameScene::AddPart(&AddMultiplayerRace);
  GameScene::AddPart(&InstructorDrive::AddTo);  // the start panel's "instructor drives"
  GameScene::AddPart(&ShadowProjector::AddTo);
  // Scenes come after all the modules have been added.
  RegisterMultiplayerScenes(engine);
  MenuScenes::Register(engine);
}

}  // namespace pv
