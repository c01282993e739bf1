/*
 * Tells the component registry which controller types exist, under which text names, and which of
 * their fields can be filled from data. The text is the link between scene or template files and
 * the C++ members, so a member can be renamed freely while its string has to stay in step with the
 * files.
 */
#include "core/controller/ControllerComponents.h"

#include "cameras/KVR_Camera.h"
#include "cameras/SmoothCamera.h"
#include "core/controller/GameController.h"
#include "core/controller/GameControllerButton.h"
#include "core/controller/GameModeFilter.h"
#include "core/controller/LevelController.h"
#include "core/controller/LevelFinish.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterControllerComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<GameController>("GameController")
      .Field("kvrCamera", &GameController::kvrCamera)
      .Field("characterTemplates", &GameController::characterTemplates)
      .Field("tpsCamera", &GameController::tpsCamera)
      .Field("testMapIndex", &GameController::testMapIndex)
      .Field("testLevelIndex", &GameController::testLevelIndex)
      .Field("testPlayerIndex", &GameController::testPlayerIndex)
      .Field("m_GameNative", &GameController::m_GameNative);
  r.Register<LevelController>("LevelController");
  r.Register<LevelFinish>("LevelFinish");
  r.Register<GameModeFilter>("GameModeFilter").Field("destroyModes", &GameModeFilter::destroyModes);
  using A = GameControllerButton::Action;
  // The action is written as a word rather than a number, so reordering the enum does not change
  // what existing buttons do. A new action needs its own pair here before a file can name it.
  r.Register<GameControllerButton>("GameControllerButton")
      .EnumField("action", &GameControllerButton::action,
                 {{"START", A::START},
                  {"PAUSE", A::PAUSE},
                  {"RESUME", A::RESUME},
                  {"QUIT", A::QUIT},
                  {"RESTART", A::RESTART},
                  {"NEXT_LEVEL", A::NEXT_LEVEL},
                  {"INSTRUCTOR", A::INSTRUCTOR}});
}

}  // namespace pv
