#pragma once
// The hub of a drive, on the game scene ("game"). When the scene starts it pushes the driving
// settings into the vehicle package, sets up the interface for the mode and loads the map scene and
// then the lesson (or free-ride) scene additively. The lesson's LevelController hands over to
// InitGame, which spawns the chosen car at the node "Start"; after the game-enter ad break the
// start panel waits for the player (a free ride, with no lesson to explain, begins at once). A
// drive ends exactly once: LevelCompleted (the car stands in the finish below 5 km/h) or
// LevelFailed; the first ending wins.
#include <string>
#include <vector>

#include "multiplayer/ReplayFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "rules/DriveOutcome.h"

namespace pv {

class KVR_CarController;
class KVR_Camera;
class SmoothCamera;

class GameController : public Component, public DriveOutcome {
 public:
  // Sideways offset (units, along the start node's right axis) of the player in a race.
  static constexpr float MULTIPLAYER_START_OFFSET = 3.0f;
  // Seconds from the start or resume button to the in-game native advertisement.
  static constexpr float NATIVE_AD_DELAY = 2.0f;

  // The controller of the game scene; set in Awake, cleared in OnDestroy.
  static GameController* Instance;

  Ref<KVR_Camera> kvrCamera;  // the chase camera; the sound player hangs under its object
  // Resource paths of the free-ride characters, indexed by PlayerSelection::character.
  std::vector<std::string> characterTemplates;
  Ref<SmoothCamera> tpsCamera;  // the on-foot follow camera
  Ref<GameObject> character;    // the spawned free-ride character
  bool levelFailed = false;
  bool levelCompleted = false;
  // The drive began: start or the instructor was pressed (in free ride: the game-enter break ended).
  bool driveStarted = false;
  // The instructor drives this lesson (the start panel's choice) and the player watches: the drive
  // is judged on screen but not scored, and saves nothing (no points, stars, coins, unlocks, replay
  // or leaderboard score). Whoever brings the instructor into the scene takes the car's input.
  bool instructorDrives = false;
  // Instruction volumes passed so far (raised by the route judge) and in the level (0 on the
  // highway map, where the count cannot fail a drive).
  int directionPassedCount = 0;
  int totalDirections = 0;
  // Test overrides set in the scene: 0 or more replaces the chosen map, level and car.
  int testMapIndex = -1;
  int testLevelIndex = -1;
  int testPlayerIndex = -1;
  Ref<GameObject> m_GameNative;  // the in-game native advertisement's node

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The level hand-over: spawns the car and runs the game-enter break.
  void InitGame();
  void OnGameEnterCallback();

  void OnStartGameClicked();
  // A career lesson's start with the instructor at the wheel.
  void OnInstructorClicked();
  void OnPauseClicked();
  void OnResumeClicked();
  void OnQuitClicked();
  void OnRestartClicked();
  void OnNextLevelClicked();
  void OnGameExitCallback();
  void Pause();
  void Resume();

  void LevelCompleted();
  // Ends the drive with a failure: `reason` is the text shown (already localized), `xp` the points
  // added to the player's total (usually negative).
  void LevelFailed(const std::string& reason, int xp) override;
  void InstructionPassed() override { ++directionPassedCount; }

  // The spawned car's controller, or null before InitGame.
  KVR_CarController* Car() const;

 private:
  void StopVehicle();
  // Back to normal time, the loading overlay up, then the scene replaces this one.
  void LoadSceneBehindLoading(const char* scene);
  // Starts writing the replay of a passed lesson; nothing to finish when none is recorded.
  ReplayFile::Saving StartReplaySave(int map, int level, int xp);
  void ShowGameNative();
  Ref<KVR_CarController> carController;
};

}  // namespace pv
