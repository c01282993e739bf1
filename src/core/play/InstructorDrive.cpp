/*
 * Lets a route-following autopilot drive the player's car in the game scene. Start loads the
 * career lesson's route, and Update waits for the controller's instructor flag before it creates
 * the pilot and plugs it into the car. From then on the car reads its input from the pilot, while
 * the pilot's presses go through the interface buttons.
 */
#include "core/play/InstructorDrive.h"

#include "core/MapSelector.h"
#include "core/PlayerSelection.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"

namespace pv {

std::optional<LessonRoute> InstructorDrive::LoadRoute(int map, int level, std::string& error) {
  const std::string name = "routes/" + MapSelector::GetLessonSceneName(map, level) + ".json";
  Engine* engine = Engine::Current();
  auto path = engine ? engine->GetAssets().Resolve(name) : std::nullopt;
  if (!path) {
    error = "the lesson has no route file " + name;
    return std::nullopt;
  }
  return LessonRoute::Load(path->string(), error);
}

void InstructorDrive::AddTo(Scene& scene) {
  scene.CreateObject("Instructor")->AddComponent<InstructorDrive>();
}

void InstructorDrive::Start() {
  const PlayerSelection& sel = PlayerSelection::Instance();
  if (sel.gameMode == PlayerSelection::GameMode::CAREER) {
    std::string error;
    route = LoadRoute(sel.map, sel.level, error);
    if (!route) Log::Warningf("instructor", "no instructor for this lesson: ", error);
  }
  // Outside career mode the route stays empty, so the button is hidden there too.
  if (GameUI* ui = GameUI::Instance; ui && ui->btnInstructor)
    GameUI::SetShown(ui->btnInstructor->gameObject, route.has_value());
}

void InstructorDrive::Update() {
  GameController* gc = GameController::Instance;
  if (!gc || !gc->instructorDrives || !route || gc->levelCompleted || gc->levelFailed) return;
  if (!pilot) {
    car = Player::Instance ? Player::Instance->carController : nullptr;
    if (!car) return;
    pilot.emplace(*route);
    // The car receives a pointer into this component's optional, so the pilot must not be replaced
    // or reset while it is connected.
    car->SetInputSource(&*pilot);
    // The pilot's clock starts at zero on its first frame, however long the start panel was open.
    startTime = Time::GameTime();
  }
  const float dt = Time::DeltaTime();
  if (dt <= 0) return;  // paused
  GameUI* ui = GameUI::Instance;
  for (Autopilot::Press p : pilot->Advance(Time::GameTime() - startTime, dt)) {
    if (!ui) break;
    Button* b = p == Autopilot::Press::LEFT_BLINKER    ? ui->leftBlinker.Get()
                : p == Autopilot::Press::RIGHT_BLINKER ? ui->rightBlinker.Get()
                                                       : ui->seatBelt.Get();
    if (b) b->Press();
  }
}

// The source is removed only if it is still this pilot, so one installed later by other code stays
// in place.
void InstructorDrive::OnDestroy() {
  // The car may outlive this object while the scene goes: it must not read a source that is gone.
  if (car && pilot && car->InputSource() == &*pilot) car->SetInputSource(nullptr);
}

}  // namespace pv
