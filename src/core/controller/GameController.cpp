/*
 * Runs one drive from scene start to result. Start applies the player's settings, shapes the HUD
 * for the mode and loads the map and lesson scenes on top of the game scene. At the lesson
 * hand-over InitGame places the car and, in free ride, the character; its callback then opens the
 * start panel or begins at once. Update mirrors the score on the HUD, and LevelCompleted or
 * LevelFailed ends the drive and stores or hands on the result. The levelCompleted and levelFailed
 * flags keep a drive to one outcome.
 */
#include "core/controller/GameController.h"

#include "cameras/KVR_Camera.h"
#include "cameras/SmoothCamera.h"
#include "core/KVR_ChangableColor.h"
#include "core/LevelData.h"
#include "core/LicencePlate.h"
#include "core/MapSelector.h"
#include "core/MultiplayerRace.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/VehicleData.h"
#include "core/controller/AdRequests.h"
#include "core/hud/GameUI.h"
#include "core/hud/LevelStars.h"
#include "core/hud/UILoading.h"
#include "freeride/CoinController.h"
#include "freeride/EnterExitVehicle.h"
#include "freeride/FuelController.h"
#include "freeride/PlayerIndicator.h"
#include "localization/Localizator.h"
#include "multiplayer/ReplayFile.h"
#include "multiplayer/ReplayRecorder.h"
#include "multiplayer/service/GameService.h"
#include "platform/audio/AudioListener.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "platform/vehicle/KVR_Customization.h"
#include "platform/vehicle/KVR_Settings.h"
#include "player/Player.h"
#include "rules/Score.h"
#include "services/NativeHandler.h"
#include "services/WebConfigurator.h"
#include "sound/Sounds.h"

namespace pv {

namespace {
constexpr const char* TAG = "game";
using Mode = PlayerSelection::GameMode;

std::string Localized(LANG::Key key) {
  return Localizator::Instance().GetString(key);
}
// Read afresh on each call, so starting a recording and saving it each follow the configuration of
// that moment.
bool AllowReplayRecord() {
  return WebConfigurator::Instance().data.allowReplayRecord;
}
}  // namespace

GameController* GameController::Instance = nullptr;

KVR_CarController* GameController::Car() const {
  return carController;
}

void GameController::Awake() {
  Instance = this;
  DriveOutcome::Install(this);
}

void GameController::OnDestroy() {
  // Cleared only while it still points here, so an old controller going away does not wipe out a
  // newer one that has already registered.
  if (Instance == this) Instance = nullptr;
  DriveOutcome::Clear(this);
}

void GameController::Start() {
  PlayerSelection& sel = PlayerSelection::Instance();
  PlayerData& player = PlayerData::Instance();
  GameUI* ui = GameUI::Instance;

  // The time scale is global and outlasts a scene; a 0 left behind by Pause would freeze this
  // drive from the start.
  Time::SetTimeScale(1);
  player.EnableSounds();
  UILoading::ShowLoading(std::nullopt);
  levelFailed = false;
  // A test index of 0 or more replaces the menu's choice, and a negative one leaves it alone. It
  // is written into the shared selection so that InitGame and the result handling see the same map
  // and level.
  if (testMapIndex >= 0) sel.map = testMapIndex;
  if (testLevelIndex >= 0) sel.level = testLevelIndex;

  using S = PlayerSelection::Steering;
  KVR_Settings& kvr = KVR_Settings::Instance();
  // All three flags are written on every start, because the settings object is shared and would
  // otherwise keep the last drive's choice. At most one becomes true; ARROWS leaves all three
  // false.
  kvr.useAccelerometerForSteering = player.steering == S::TILTING;
  kvr.useSteeringWheelForSteering = player.steering == S::STEERING_WHEEL;
  kvr.useJoystickForSteering = player.steering == S::JOYSTICK;
  bool automatic = player.transmission == PlayerSelection::Transmission::AUTOMATIC;
  kvr.useAutomaticGear = automatic;

  const Mode mode = sel.gameMode;
  const bool freeRide = mode == Mode::FREE_RIDE;
  if (ui) {
    GameUI::SetShown(ui->panelSteeringJoystick, player.steering == S::JOYSTICK);
    GameUI::SetShown(ui->panelSteeringArrows, player.steering == S::ARROWS);
    GameUI::SetShown(ui->panelManualTransmission, !automatic);
    GameUI::SetShown(ui->panelAutoTransmission, automatic);
    GameUI::SetText(ui->panelStartTitle, Localized(LANG::Key::GET_READY));
    GameUI::SetShown(ui->panelStars, mode == Mode::CAREER);
    GameUI::SetShown(ui->canvasTPS, freeRide);
    GameUI::SetShown(ui->FuelGauge, freeRide);
    if (ui->speedLimit) {
      // The sign around the number is hidden with it when there is one, so that no empty frame
      // stays on screen.
      Transform* sign = ui->speedLimit->transform->Parent();
      GameUI::SetShown(sign ? sign->gameObject : ui->speedLimit->gameObject, !freeRide);
    }
    if (ui->lblXP) {
      // In free ride the score's box has nothing to show: the fuel, coins and minimap take its corner.
      Transform* box = ui->lblXP->transform->Parent();
      GameUI::SetShown(box ? box->gameObject : ui->lblXP->gameObject, !freeRide);
      GameUI::SetShown(ui->lblXP->gameObject, !freeRide);
    }
    GameUI::SetShown(ui->uiMiniMap, mode != Mode::CAREER);
    if (ui->lblCoins) {
      Transform* box = ui->lblCoins->transform->Parent();
      GameUI::SetShown(box ? box->gameObject : nullptr, freeRide);
      // The coin counter component is added at run time and only for free ride, and it has to be
      // told which map's coins it shows.
      if (freeRide) ui->lblCoins->gameObject->AddComponent<UICoinsCollected>()->mapIndex = sel.map;
    }
  }
  // The chase camera's object stays active in every mode: the sound player hangs under it, and
  // switching the chase view on and off belongs to the camera itself.
  if (kvrCamera) kvrCamera->ToggleCamera(!freeRide);
  if (tpsCamera) GameUI::SetShown(tpsCamera->gameObject, freeRide);

  SceneManager& scenes = SceneManager::Get();
  // Additive loading keeps the game scene, with this controller and the HUD, in place while the
  // map and lesson join it.
  const auto ADDITIVE = SceneManager::LoadMode::ADDITIVE;
  switch (mode) {
    case Mode::FREE_RIDE:
      scenes.LoadScene(MapSelector::GetMapName(sel.map), ADDITIVE);
      scenes.LoadScene(MapSelector::GetFreeRideSceneName(sel.map), ADDITIVE);
      break;
    case Mode::MULTIPLAYER:
      // The opponent's replay is loaded before its vehicle is set up. Without a registered race
      // neither the map nor the lesson scene is loaded.
      if (MultiplayerRace* race = MultiplayerRace::Current()) {
        race->LoadMatch();
        race->InitVehicle();
        scenes.LoadScene(MapSelector::GetMapName(sel.map), ADDITIVE);
        scenes.LoadScene(MapSelector::GetLessonSceneName(sel.map, sel.level), ADDITIVE);
      } else {
        Log::Warning(TAG, "multiplayer: no race controller in the game scene; the race does not start");
      }
      break;
    case Mode::CAREER:
      // The selection counts levels from 0 and the title from 1, so level 0 is shown as 1.
      if (ui) GameUI::SetText(ui->panelStartTitle, "关卡 " + std::to_string(sel.level + 1));
      scenes.LoadScene(MapSelector::GetMapName(sel.map), ADDITIVE);
      scenes.LoadScene(MapSelector::GetLessonSceneName(sel.map, sel.level), ADDITIVE);
      break;
  }

  kvr.dontUseAnyParticleEffects = false;
  // Every effect sounds from the listener's position.
  if (Sounds::Instance && kvrCamera) Sounds::Instance->transform->SetParent(kvrCamera->transform, false);
  // Restarts the count that LevelCompleted compares with totalDirections.
  directionPassedCount = 0;
  AdRequests::Interstitial(162, 4.0f);
}

// Turns the loaded scenes into a drive: finds the start node, spawns the chosen car on it, fits
// its wheels and paint, and connects the cameras and the minimap. It ends behind the loading
// screen, and OnGameEnterCallback continues from there. When the start node or the car template is
// missing it closes the loading screen and returns, so the player is not left waiting behind it.
void GameController::InitGame() {
  if (carController) {
    // A second hand-over (two level controllers in the loaded scenes) would spawn a second car.
    Log::Warning(TAG, "the lesson handed over twice; the car is already there");
    return;
  }
  PlayerSelection& sel = PlayerSelection::Instance();
  const Mode mode = sel.gameMode;
  SceneManager& scenes = SceneManager::Get();
  // A map scene that is not loaded is only logged; the set-up goes on as long as a start node can
  // be found.
  if (Scene* map = scenes.GetSceneByName(MapSelector::GetMapName(sel.map)))
    scenes.SetActiveScene(map);
  else
    Log::Warningf(TAG, "map scene \"", MapSelector::GetMapName(sel.map), "\" is not loaded");

  GameObject* start = GameObject::Find("Start");
  if (!start) {
    Log::Errorf(TAG, "no start node \"Start\" in map ", sel.map, " level ", sel.level,
                "; the drive cannot begin");
    UILoading::CloseLoading();
    return;
  }
  // Moves the start node itself, so the spawn below picks up the shift. The offset runs along the
  // node's own right axis and therefore stays sideways whichever way the start faces.
  if (mode == Mode::MULTIPLAYER)
    start->transform->SetPosition(start->transform->Position() +
                                  start->transform->Right() * MULTIPLAYER_START_OFFSET);
  if (testPlayerIndex >= 0) sel.vehicle = static_cast<VehicleData::VehicleIndex>(testPlayerIndex);

  // A selection outside the table still gives a car, since Get falls back to the first one. The
  // car's id completes the template path: "golf" is loaded from "Vehicles/golf".
  const VehicleData::Vehicle& vehicle = VehicleData::Instance().Get(sel.vehicle);
  GameObject* tmpl = Resources::Get().Load(VehicleData::VEHICLE_PATH + vehicle.id);
  if (!tmpl) {
    Log::Errorf(TAG, "no car template \"", VehicleData::VEHICLE_PATH, vehicle.id,
                "\"; the drive cannot begin");
    UILoading::CloseLoading();
    return;
  }
  GameObject* car = Instantiate(tmpl, start->transform->Position(), start->transform->Rotation());
  // Once set, this pointer also trips the check at the top against a second hand-over. A template
  // without a controller is reported but the set-up goes on, so later uses test for null.
  carController = car->GetComponent<KVR_CarController>();
  if (!carController)
    Log::Errorf(TAG, "car template \"", VehicleData::VEHICLE_PATH, vehicle.id, "\" has no car controller");
  if (kvrCamera) kvrCamera->SetTarget(car);

  int wheels = vehicle.ActiveWheels();
  // Index 0 is a real wheel set and only a negative value means stock wheels. An index with no
  // model behind it leaves the car's own wheels on.
  if (wheels >= 0) {
    if (GameObject* model = KVR_ChangableWheels::Instance().Get(wheels))
      KVR_Customization::ChangeWheels(car, model, vehicle.wheelScale);
  }
  // The paint list is loaded only for a car that wears custom paint.
  int color = vehicle.ActiveColor();
  // The range check protects the array access below: a stored index beyond the paint list leaves
  // the factory paint.
  if (color >= 0 && KVR_ChangableColor::Instance().IsValidIndex(color)) {
    const auto& p = KVR_ChangableColor::Instance().colors[static_cast<size_t>(color)];
    KVR_Customization::ChangeColor(car, VehiclePaint{p.color, p.texture});
  }

  // In a race the minimap follows the car.
  if (PlayerIndicator* marker = PlayerIndicator::Current(); marker && mode == Mode::MULTIPLAYER)
    marker->player = car;
  if (mode == Mode::FREE_RIDE) {
    auto* entry = car->GetComponent<EnterExitVehicle>();
    if (entry) entry->SetCameras(kvrCamera, tpsCamera);
    // Damage is switched on here for free ride alone; lessons and races keep the template's
    // setting.
    if (carController) carController->useDamage = true;
    int index = sel.character;
    if (index >= 0 && index < static_cast<int>(characterTemplates.size())) {
      if (GameObject* who = Resources::Get().Load(characterTemplates[static_cast<size_t>(index)])) {
        Transform* out = car->transform->Find("GetOutPosition");
        // Without a marked exit the character stands two units to the car's right: a car at (10,
        // 0, 5) whose right is (1, 0, 0) gives (12, 0, 5).
        Vector3 at = out ? out->Position() : car->transform->Position() + car->transform->Right() * 2.0f;
        // Facing the car, so the first thing the player sees is the way in.
        Vector3 toCar = car->transform->Position() - at;
        // Dropping the height difference keeps the character upright. If nothing is left,
        // normalizing would divide by zero, so the car's own rotation is used instead.
        toCar.y = 0;
        Quaternion facing = math::SqrMagnitude(toCar) > 0 ? math::LookRotation(glm::normalize(toCar))
                                                          : car->transform->Rotation();
        character = Instantiate(who, Vector3(at.x, 0, at.z), facing);
      }
    } else {
      Log::Warningf(TAG, "no free-ride character ", index, "; the cameras follow the car");
    }
    // Without a character (none configured for the choice) the on-foot camera and the minimap
    // follow the car.
    GameObject* onFoot = character ? character.Get() : car;
    if (tpsCamera) {
      tpsCamera->target = onFoot;
      // From behind the character: the stick walks the way the character looks.
      Vector3 e = tpsCamera->transform->EulerAngles();
      // The camera keeps its own pitch, takes the heading of whatever it follows and loses any
      // roll.
      tpsCamera->transform->SetEulerAngles(Vector3(e.x, onFoot->transform->EulerAngles().y, 0));
    }
    if (PlayerIndicator* marker = PlayerIndicator::Current()) marker->player = onFoot;
    // Added only when the template does not bring one, so the car does not end up with two.
    if (!car->GetComponent<FuelController>()) car->AddComponent<FuelController>();
    if (GameUI::Instance) {
      // Free ride begins outside the car, so the on-foot controls are shown and the driving ones
      // hidden.
      GameUI::Instance->ShowCharacterUI(true);
      GameUI::Instance->ShowVehicleUI(false);
    }
  }

  // The loading screen and the silence last until OnGameEnterCallback lifts both.
  UILoading::ShowLoading(std::nullopt);
  AudioListener::SetPause(true);
  // The break may end after this scene is gone (a real ad closes later): go through Instance.
  NativeHandler::OnGameEnter([] {
    if (Instance) Instance->OnGameEnterCallback();
  });
}

void GameController::OnGameEnterCallback() {
  // The player's setting decides whether sound returns; with sound off the audio stays paused.
  PlayerData::Instance().EnableSounds();
  UILoading::CloseLoading();
  // The start panel explains a lesson's stars; free ride has none, so it starts straight away.
  if (PlayerSelection::Instance().gameMode == Mode::FREE_RIDE) {
    OnStartGameClicked();
    return;
  }
  if (GameUI* ui = GameUI::Instance) {
    GameUI::SetShown(ui->panelStart, true);
    GameUI::SetShown(ui->panelStartButtons, true);
  }
}

// Begins the driving: the score first, then the clock, sound and panels through OnResumeClicked,
// then what the mode needs. A race starts the ghost together with the player's engine, and a
// career lesson starts the engine and, where allowed, a recording. Free ride adds nothing, and the
// engine is not started here.
void GameController::OnStartGameClicked() {
  driveStarted = true;
  if (Score::Instance) Score::Instance->StartDrive();
  AdRequests::ShowNative("shared");
  OnResumeClicked();
  switch (PlayerSelection::Instance().gameMode) {
    case Mode::MULTIPLAYER:
      if (MultiplayerRace* race = MultiplayerRace::Current()) race->StartGame();
      if (Player::Instance) Player::Instance->StartEngine();
      break;
    case Mode::CAREER:
      if (Player::Instance) Player::Instance->StartEngine();
      if (AllowReplayRecord() && ReplayRecorder::Instance && Player::Instance) {
        // The recorder is pointed at the player's car before Record, so it knows its source from
        // the beginning.
        ReplayRecorder::Instance->recordVehicle = Player::Instance->gameObject;
        ReplayRecorder::Instance->Record();
      }
      break;
    case Mode::FREE_RIDE:
      break;
  }
}

// Works only for career lessons; in other modes the call does nothing. The instructorDrives flag
// set here later makes LevelCompleted and LevelFailed show an outcome without storing points,
// coins or stars.
void GameController::OnInstructorClicked() {
  if (PlayerSelection::Instance().gameMode != Mode::CAREER) return;
  instructorDrives = true;
  driveStarted = true;
  AdRequests::ShowNative("shared");
  OnResumeClicked();
  // No replay is recorded: a drive nobody drove is no ghost.
  if (Player::Instance) Player::Instance->StartEngine();
}

// Serves both the first start and the return from a pause, which is why it hides the start panel
// as well as the pause panel.
void GameController::OnResumeClicked() {
  Resume();
  if (GameUI* ui = GameUI::Instance) {
    GameUI::SetShown(ui->panelPaused, false);
    GameUI::SetShown(ui->panelStart, false);
  }
  // The in-game native advertisement follows after a delay instead of covering the first moments;
  // OnPauseClicked closes it again.
  Invoke(
      "GameNative", [this] { ShowGameNative(); }, NATIVE_AD_DELAY);
}

void GameController::ShowGameNative() {
  AdRequests::ShowNative("game");
}

// Undoes Pause. Sound comes back through EnableSounds rather than a plain un-pause, so resuming
// does not give sound to a player who switched it off.
void GameController::Resume() {
  Time::SetTimeScale(1);
  PlayerData::Instance().EnableSounds();
}

void GameController::OnPauseClicked() {
  if (GameUI* ui = GameUI::Instance) GameUI::SetShown(ui->panelPaused, true);
  AdRequests::CloseNative("game");
  Pause();
}

void GameController::Pause() {
  AudioListener::SetPause(true);
  Time::SetTimeScale(0);
}

// The scale goes back to 1 first: after a pause it is still 0, and it would carry over into the
// next scene.
void GameController::LoadSceneBehindLoading(const char* scene) {
  Time::SetTimeScale(1);
  UILoading::ShowLoading(std::nullopt);
  SceneManager::Get().LoadScene(scene);
}

void GameController::OnRestartClicked() {
  LoadSceneBehindLoading("game");
}

// The new level reaches the next drive through the shared selection, which outlives the scene and
// is read by Start.
void GameController::OnNextLevelClicked() {
  PlayerSelection::Instance().level += 1;
  LoadSceneBehindLoading("game");
}

// Leaving takes two steps: the main scene is loaded only when NativeHandler calls back, and until
// then the loading screen is up and the audio paused. The callback looks up Instance instead of
// capturing this, so it does nothing if the controller has gone by then.
void GameController::OnQuitClicked() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(true);
  UILoading::ShowLoading(std::nullopt);
  NativeHandler::OnGameExit([] {
    if (Instance) Instance->OnGameExitCallback();
  });
}

void GameController::OnGameExitCallback() {
  LoadSceneBehindLoading("main");
}

void GameController::Update() {
  // Nothing is refreshed until the player, the HUD and the score all exist.
  if (!Player::Instance) return;
  GameUI* ui = GameUI::Instance;
  Score* score = Score::Instance;
  if (!ui || !score) return;
  GameUI::SetText(ui->lblXP, std::to_string(score->xp));
  const int stars = Score::StarsFor(score->violationCount);
  // With two stars left, indices 0 and 1 are shown and the rest hidden. The loop stops at the
  // shorter of the HUD's list and MAX_STARS, so a HUD with fewer icons is not overrun.
  for (size_t i = 0; i < ui->activeStars.size() && i < static_cast<size_t>(Score::MAX_STARS); ++i)
    GameUI::SetShown(ui->activeStars[i], static_cast<int>(i) < stars);
}

// Full brake with control taken away brings the car to rest and leaves the player no way to drive
// on. Scoring is disabled at the same time, so the drive is over for both.
void GameController::StopVehicle() {
  if (Player::Instance && Player::Instance->carController) {
    Player::Instance->carController->brakeInput = 1.0f;
    Player::Instance->carController->canControl = false;
  }
  if (Score::Instance) Score::Instance->SetEnabled(false);
}

// Settles the outcome in a fixed order: missed directions fail the level, an instructor's drive is
// only shown, negative points fail it, and otherwise the mode decides where the result goes.
// Career stores it here, a race passes it to the race controller, and free ride does neither.
void GameController::LevelCompleted() {
  // A second finish (the stopped car pushed out and back in) must not pay out twice.
  if (levelFailed || levelCompleted) return;
  AdRequests::Interstitial(123, 2.0f);
  StopVehicle();
  // With 3 of 4 directions passed the level fails even without a mistake. The 0 passed on leaves
  // the player's total as it was.
  if (directionPassedCount < totalDirections) {
    LevelFailed(Localized(LANG::Key::NOT_FOLLOWING_INSTRUCTIONS), 0);
    return;
  }
  const int violations = Score::Instance ? Score::Instance->violationCount : 0;
  const int stars = Score::StarsFor(violations);
  const int xp = Score::Instance ? Score::Instance->xp : 0;
  // At the default of 10 coins per star, 3 stars pay 30; with no stars the coin line is hidden
  // below.
  const int money = stars * PlayerData::MONEY_PER_STAR;

  GameUI* ui = GameUI::Instance;
  if (ui) {
    GameUI::SetText(ui->completedXP, "+" + std::to_string(xp));
    if (Score::Instance) GameUI::SetText(ui->completedEvents, Score::Instance->Report());
    GameUI::SetText(ui->completedMoney, "+" + std::to_string(money));
    if (ui->completedMoney) GameUI::SetShown(ui->completedMoney->gameObject, stars > 0);
    if (ui->completedStars) ui->completedStars->SetStars(stars);
  }

  // Tested before the sign of the points, so a demonstration with a negative score is still shown
  // as completed.
  if (instructorDrives) {
    // Shown, not scored: the panel without points, coins or stars, and nothing stored.
    if (ui) {
      if (ui->completedXP) GameUI::SetShown(ui->completedXP->gameObject, false);
      if (ui->completedMoney) GameUI::SetShown(ui->completedMoney->gameObject, false);
      if (ui->completedStars) GameUI::SetShown(ui->completedStars->gameObject, false);
      GameUI::SetShown(ui->panelLevelCompleted, true);
      GameUI::SetShown(ui->panelLevelCompletedButtons, true);
    }
  } else if (xp < 0) {
    // The negative points go along and lower the total: 40 with -5 leaves 35.
    LevelFailed(Localized(LANG::Key::TOO_MANY_MISTAKES), xp);
  } else {
    const PlayerSelection& sel = PlayerSelection::Instance();
    if (sel.gameMode == Mode::CAREER) {
      PlayerData& player = PlayerData::Instance();
      player.xp += xp;
      player.money += money;
      // The service makes the player's identity on its first use, and the replay carries it.
      GameService& service = GameService::Instance();
      // The replay is written while the store commits the progress, so that the file system
      // takes both syncs together; the marker that names it waits until it is written.
      ReplayFile::Saving replay = StartReplaySave(sel.map, sel.level, xp);
      // The new totals are written and flushed before the score is sent.
      player.Save();
      service.SendPlayerScore();
      LevelData::SetLevelStars(sel.map, sel.level, stars);
      LevelData::SetLevelPassed(sel.map, sel.level);
      LevelData::UnlockLevel(sel.map, sel.level + 1);
      if (ui) {
        // On a map of 10 levels, indices 0 to 8 have a successor and show the level panel, while 9
        // shows the panel for the finished game.
        if (sel.level < MapSelector::LevelsCount(sel.map) - 1) {
          GameUI::SetShown(ui->panelLevelCompleted, true);
          GameUI::SetShown(ui->panelLevelCompletedButtons, true);
        } else {
          GameUI::SetShown(ui->panelGameCompleted, true);
        }
      }
      // A file that could not be written leaves the marker on the previous replay.
      if (replay.Finish()) LevelData::SetLastReplayFileName(ReplayFile::FileName(sel.map, sel.level));
      // Comes last, after the stars, the pass, the unlock and the replay marker have been set, so
      // that it covers them all.
      LevelData::Save();
    }
    // The player's points and coins are left untouched here; without a registered race the result
    // is only logged as undelivered.
    if (sel.gameMode == Mode::MULTIPLAYER) {
      if (MultiplayerRace* race = MultiplayerRace::Current())
        race->OnPlayerFinished(xp, money, stars);
      else
        Log::Warning(TAG, "multiplayer: no race controller to hand the result to");
    }
  }
  // Set only at the end, because LevelFailed returns early once this flag is true and the two
  // failing paths above would then show and store nothing.
  levelCompleted = true;
}

ReplayFile::Saving GameController::StartReplaySave(int map, int level, int xp) {
  ReplayRecorder* recorder = ReplayRecorder::Instance;
  // An empty Saving is returned when recording is not allowed, there is no recorder or it holds
  // nothing, so no file is started.
  if (!AllowReplayRecord() || !recorder || recorder->IsEmpty()) return {};
  const PlayerSelection& sel = PlayerSelection::Instance();
  const PlayerData& player = PlayerData::Instance();
  const VehicleData::Vehicle& vehicle = VehicleData::Instance().Get(sel.vehicle);
  // The recorder's own data is filled in place with the driver, the car's look, the plate, the
  // level and the points. All of it has to be set before StartSave, because the writing may run
  // while the caller carries on.
  ReplayData& data = recorder->replayData;
  data.playerId = player.playerId;
  data.playerName = player.playerName;
  data.vehicleId = static_cast<int32_t>(sel.vehicle);
  data.activeColor = vehicle.ActiveColor();
  data.activeWheels = vehicle.ActiveWheels();
  data.licencePlate = LicencePlate::GetText();
  data.map = map;
  data.level = level;
  data.xp = xp;
  // Only a store that commits to a file gives the replay's syncs something to run beside.
  const PreferenceStore& store = PreferenceStore::Instance();
  // The second argument is true only for a store that is both file-backed and writable; a store in
  // memory or a read-only one has no commit to run beside.
  return recorder->StartSave(ReplayFile::FileName(map, level), store.IsPersistent() && !store.IsReadOnly());
}

// Ends the drive as lost, shows the reason with the score's report, and adds xp to the player's
// total. LevelCompleted also comes here, for missed directions and for negative points, and has
// already stopped the car by then; stopping it again changes nothing.
void GameController::LevelFailed(const std::string& reason, int xp) {
  AdRequests::Interstitial(122, 2.0f);
  // Once an outcome is set the call ends here, so a drive cannot be charged twice or fail after it
  // was completed.
  if (levelFailed || levelCompleted) return;
  StopVehicle();
  const bool freeRide = PlayerSelection::Instance().gameMode == Mode::FREE_RIDE;
  if (GameUI* ui = GameUI::Instance) {
    GameUI::SetShown(ui->panelLevelFailed, true);
    GameUI::SetText(ui->lblLevelFailedDetails, reason);
    if (Score::Instance) GameUI::SetText(ui->failedEvents, Score::Instance->Report());
    GameUI::SetText(ui->lblLevelFailedXp, std::to_string(xp) + " 得分");
    if (ui->lblLevelFailedXp)
      GameUI::SetShown(ui->lblLevelFailedXp->gameObject, !freeRide && !instructorDrives);
    GameUI::SetShown(ui->panelLevelFailedButtons, true);
  }
  levelFailed = true;
  // Returns after the flag is set, so the drive is closed while the player's record stays as it
  // was.
  if (instructorDrives) return;
  PlayerData& player = PlayerData::Instance();
  // The points may be negative and then reduce the total: 50 with -20 leaves 30, which is saved
  // before the score is sent.
  player.xp += xp;
  player.Save();
  GameService::Instance().SendPlayerScore();
}

}  // namespace pv
