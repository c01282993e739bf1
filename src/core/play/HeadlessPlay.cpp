/*
 * Runs drives from command-line flags and prints a JSON line for each result. Main checks the
 * flags with ParseOptions and hands the lessons one by one to Run, which stores the choice in
 * PlayerSelection, loads the game scene, starts the drive and then steps the engine frame by frame
 * with input from a script or the autopilot. A tick can replace the scene, so Run compares the
 * objects it kept with the current instances before it uses them. ToJsonLine turns the finished
 * Result into text.
 */
#include "core/play/HeadlessPlay.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "autopilot/Autopilot.h"
#include "core/MapSelector.h"
#include "core/PlayerData.h"
#include "core/VehicleData.h"
#include "core/controller/GameController.h"
#include "core/controller/GameControllerButton.h"
#include "core/hud/GameUI.h"
#include "core/play/BannerWatcher.h"
#include "core/play/InputScript.h"
#include "core/play/InstructorDrive.h"
#include "core/play/TrackRecorder.h"
#include "freeride/CoinController.h"
#include "freeride/EnterExitPlayer.h"
#include "freeride/EnterExitVehicle.h"
#include "freeride/FuelController.h"
#include "freeride/GasCanController.h"
#include "freeride/PlayerMove.h"
#include "multiplayer/LobbyController.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "multiplayer/service/GameService.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/Score.h"

namespace pv {

namespace {

constexpr const char* TAG = "play";

// Accepts only text that is a number from end to end: "3" and "-1" pass, while "", "+3" and "3x"
// return false.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The panel alone is not enough: Run takes the car from Player and the end of the drive from
// GameController, so both must exist before start is pressed.
bool StartPanelWaiting() {
  GameUI* ui = GameUI::Instance;
  return ui && ui->panelStart && ui->panelStart->ActiveInHierarchy() && Player::Instance &&
         GameController::Instance;
}

// A free ride shows no start panel: it begins by itself once the car stands there.
bool StartedByItself() {
  return GameController::Instance && GameController::Instance->driveStarted && Player::Instance;
}

// Stops at the first start button that accepts the press, so the drive is not started twice; one
// that refuses is passed over for the next.
bool PressStartAmong(const std::vector<GameControllerButton*>& buttons) {
  for (GameControllerButton* b : buttons) {
    if (b->action != GameControllerButton::Action::START) continue;
    if (Button* button = b->GetComponent<Button>(); button && button->Press()) return true;
  }
  return false;
}

void PressStart() {
  // The start panel holds the start button; the rest of the scene is searched only when it does not.
  GameUI* ui = GameUI::Instance;
  if (ui && ui->panelStart &&
      PressStartAmong(ui->panelStart->GetComponentsInChildren<GameControllerButton>()))
    return;
  if (PressStartAmong(GameObject::FindObjectsOfType<GameControllerButton>())) return;
  // A scene without a start button still starts.
  if (GameController::Instance) GameController::Instance->OnStartGameClicked();
}

// Frames until `done`, waiting on the network between them; false when `seconds` of real time
// pass first (the service answers in real time, whatever the frame time).
template <class Done>
bool RunUntil(Engine& engine, float dt, double seconds, Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is asked before the clock, so a result reached in the last frame still counts
  // after the deadline.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until || engine.QuitRequested()) return false;
    // Waiting on open requests keeps the loop from spinning through frames while the service has
    // yet to answer.
    if (HttpClient* http = HttpClient::Current(); http && http->ActiveCount() > 0) http->WaitForActivity(10);
    engine.Tick(dt);
  }
  return true;
}

// The lobby as a player uses it: next uploads the last replay and searches; true once a match is
// ready. Otherwise `why` holds the lobby's status line.
bool FindOpponent(Engine& engine, float dt, std::string& why) {
  GameService::Instance().SignIn();  // the identity the upload and the search need
  auto op = engine.Scenes().LoadScene(LobbyController::SCENE);
  // A failed load ends the wait as well, which is why op->failed is asked again afterwards. The
  // lobby must have started before its next button is used.
  if (!RunUntil(engine, dt, 10,
                [&] {
                  return op->failed || (LobbyController::Instance && LobbyController::Instance->HasStarted());
                }) ||
      op->failed)
    return why = "the lobby did not open", false;
  LobbyController* lobby = LobbyController::Instance;
  // The direct call steps in when the button is missing or refuses the press.
  if (!lobby->btnNext || !lobby->btnNext->Press()) lobby->OnNextClicked();
  // The search is over when the wait panel is hidden or the lobby itself has been left.
  const bool answered = RunUntil(engine, dt, 120, [&] {
    return LobbyController::Instance != lobby || !lobby->panelWait || !lobby->panelWait->ActiveSelf();
  });
  // The match state decides, not the way the wait ended, so a match that is ready counts even
  // after a timeout.
  if (MultiplayerNetworkManager::IsMatchReady()) return true;
  why = !answered          ? "the match service did not answer"
        : lobby->lblStatus ? lobby->lblStatus->text
                           : "no match";
  return false;
}

// A refused press is only logged and the drive goes on, as it would for a player whose tap had no
// effect.
void PressButton(Button* button, const char* what) {
  if (!button || !button->Press())
    Log::Warningf(TAG, "input track: the ", what, " button cannot be pressed now");
}

}  // namespace

// Fills `out` flag by flag and stops at the first bad one; `return error = ..., false` stores the
// message and returns false through the comma operator. On failure `out` may be partly filled. The
// order matters: the mode and the map must be known before the lesson is checked.
bool HeadlessPlay::ParseOptions(const FlagLookup& flag, Options& out, std::string& error) {
  std::string mode = flag("play").value_or("career");
  if (mode == "career")
    out.mode = PlayerSelection::GameMode::CAREER;
  else if (mode == "free_ride" || mode == "freeride" || mode == "free")
    out.mode = PlayerSelection::GameMode::FREE_RIDE;
  else if (mode == "multiplayer")
    out.mode = PlayerSelection::GameMode::MULTIPLAYER;
  else
    return error = "--play wants career, free_ride or multiplayer, not \"" + mode + "\"", false;

  if (auto m = flag("map")) {
    if (!ParseInt(*m, out.map) || !MapSelector::IsValidMap(out.map))
      return error = "--map wants a map index 0.." + std::to_string(MapSelector::MAP_COUNT - 1), false;
  }
  if (auto l = flag("level")) {
    // The number of lessons depends on the map, so this must come after --map has been read.
    int count = MapSelector::LevelsCount(out.map);
    const std::string wants = "--level wants a lesson index 0.." + std::to_string(count - 1) + " of map " +
                              std::to_string(out.map) + ", a list such as 0,3,5, or all";
    out.levels.clear();
    if (*l == "all") {
      for (int i = 0; i < count; ++i) out.levels.push_back(i);
    } else {
      // For "0,3" the pieces start at 0 and 2, and `at` ends at 4, past the size of 3. The `<=`
      // lets the empty piece after a trailing comma be seen, so "0," is refused.
      for (size_t at = 0; at <= l->size();) {
        size_t comma = std::min(l->find(',', at), l->size());
        int level = -1;
        if (!ParseInt(l->substr(at, comma - at), level) || level < 0 || level >= count)
          return error = wants, false;
        out.levels.push_back(level);
        at = comma + 1;
      }
    }
    // "all" on a map without lessons leaves the list empty, and front() below needs an element.
    if (out.levels.empty()) return error = wants, false;
    out.level = out.levels.front();
    if (out.levels.size() > 1 && out.mode == PlayerSelection::GameMode::MULTIPLAYER)
      return error = "--level takes one lesson in a multiplayer drive", false;
  }
  std::string vehicle = flag("vehicle").value_or(DEFAULT_VEHICLE);
  int index = -1;
  // A number is tried first; the table of ids is searched only for text that is not a whole
  // number.
  if (!ParseInt(vehicle, index)) {
    const auto& table = VehicleData::Instance().vehicles;
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].id == vehicle) index = static_cast<int>(i);
  }
  if (!VehicleData::IsValidIndex(index))
    return error = "--vehicle wants a car index 0.." + std::to_string(VehicleData::VEHICLE_COUNT - 1) +
                   " or a car id such as golf, not \"" + vehicle + "\"",
           false;
  out.vehicle = index;
  out.inputFile = flag("input").value_or("");
  out.autopilot = flag("autopilot").has_value();
  out.careless = flag("careless").value_or("");
  out.recordTrack = flag("record-track").value_or("");
  if (auto f = flag("frames"); f && (!ParseInt(*f, out.frames) || out.frames < 0))
    return error = "--frames wants a whole number of 0 or more, not \"" + *f + "\"", false;
  // Parsed here only to refuse an unknown word early; Run parses the text again for the pilot.
  Autopilot::Careless careless;
  if (!out.careless.empty() && !Autopilot::ParseCareless(out.careless, careless))
    return error = "--careless wants belt, blinker, stop, red, speed or exit, not \"" + out.careless + "\"",
           false;
  if (out.autopilot && !out.inputFile.empty())
    return error = "--autopilot and --input both drive; give one", false;
  if (out.autopilot && out.mode == PlayerSelection::GameMode::FREE_RIDE)
    return error = "--autopilot drives lessons; a free ride has no route", false;
  return true;
}

// Plays one drive from loading to result. Returns nothing, with `error` set, when the input, the
// scene or the route cannot be loaded or the start is never reached; a drive that began and ended
// badly, or ran out of frames, is a Result with outcome "failed". Main turns the first into exit
// code 2 and the second into 1.
std::optional<HeadlessPlay::Result> HeadlessPlay::Run(Engine& engine, const Options& options,
                                                      std::string& error) {
  InputScript script;
  // Used when there is no input file; a loaded script replaces this one whole, duration included.
  script.duration = 10;
  if (!options.inputFile.empty()) {
    auto loaded = InputScript::Load(options.inputFile, error);
    if (!loaded) return std::nullopt;
    script = std::move(*loaded);
  }

  // The choice is stored before the lobby or the game scene is loaded.
  PlayerSelection& sel = PlayerSelection::Instance();
  sel.gameMode = options.mode;
  sel.map = options.map;
  sel.level = options.level;
  sel.vehicle = static_cast<VehicleData::VehicleIndex>(options.vehicle);

  if (options.mode == PlayerSelection::GameMode::MULTIPLAYER) {
    Result none;
    none.outcome = "failed";
    // Without an opponent there is no drive: the reason goes into a normal result. Frames spent in
    // the lobby do not count towards --frames, since FindOpponent ticks the engine itself.
    if (!FindOpponent(engine, options.dt, none.reason)) return none;
  }
  int frames = 0;
  auto tick = [&] {
    engine.Tick(options.dt);
    ++frames;
  };
  // A negative limit means no limit; 0 allows no frame at all.
  auto framesLeft = [&] { return options.frames < 0 || frames < options.frames; };
  auto stoppedReason = [&](const char* when) {
    return "--frames stopped the drive after " + std::to_string(frames) +
           (frames == 1 ? " frame, " : " frames, ") + when;
  };
  auto op = engine.Scenes().LoadScene("game");
  // Used twice: for the time allowed to reach the start, and below to move the score's log times
  // to the press of start.
  const double loadStart = Time::GameTime();
  // The scene of an earlier drive stays until the new one has loaded.
  while (!op->isDone || (!StartPanelWaiting() && !StartedByItself())) {
    if (op->failed) return error = "the game scene did not load: " + op->error, std::nullopt;
    if (Time::GameTime() - loadStart > MAX_START_SECONDS || engine.QuitRequested())
      return error = "the drive never reached the start panel (see the log above)", std::nullopt;
    // Running out of frames while loading is still a result, so Main prints a line for it.
    if (!framesLeft()) {
      Result stopped;
      stopped.outcome = "failed";
      stopped.reason = stoppedReason("before it started");
      stopped.frames = frames;
      if (options.mode != PlayerSelection::GameMode::FREE_RIDE)
        stopped.lesson = MapSelector::GetLessonSceneName(options.map, options.level);
      return stopped;
    }
    tick();
  }

  if (!StartedByItself()) PressStart();
  KVR_CarController* car = Player::Instance ? Player::Instance->carController : nullptr;
  ScriptedCarInput driver(script);
  std::optional<Autopilot> pilot;
  if (options.autopilot) {
    // The route is loaded before the car gets its input source, so this early return leaves no
    // pointer to a local behind.
    auto route = InstructorDrive::LoadRoute(options.map, options.level, error);
    if (!route) return std::nullopt;
    Autopilot::Careless careless = Autopilot::Careless::NONE;
    Autopilot::ParseCareless(options.careless.empty() ? "none" : options.careless, careless);
    pilot.emplace(std::move(*route), careless);
  }
  CarInputSource* source = pilot ? static_cast<CarInputSource*>(&*pilot) : &driver;
  // The car now points at `driver` or `pilot`, which live only until Run returns; it must be
  // detached before then.
  if (car) car->SetInputSource(source);
  TrackRecorder recorder;
  BannerWatcher banner;
  GameController* gc = GameController::Instance;
  const double start = Time::GameTime();
  double distance = 0;

  const bool freeRide = options.mode == PlayerSelection::GameMode::FREE_RIDE;
  // The pointer is compared with the current instance before its flags are read, so a controller
  // that went with its scene is not touched.
  auto ended = [&] { return !gc || gc != GameController::Instance || gc->levelCompleted || gc->levelFailed; };
  double t = 0;
  for (;;) {
    // Time at the start of the frame: the input below belongs to this moment, and the tick comes
    // after it.
    t = Time::GameTime() - start;
    std::vector<InputScript::Press> presses;
    if (pilot) {
      // Whatever is not a blinker becomes the seat belt here, so a further kind of pilot press
      // would need its own branch.
      for (Autopilot::Press p : pilot->Advance(t, options.dt))
        presses.push_back(p == Autopilot::Press::LEFT_BLINKER    ? InputScript::Press::LEFT_BLINKER
                          : p == Autopilot::Press::RIGHT_BLINKER ? InputScript::Press::RIGHT_BLINKER
                                                                 : InputScript::Press::SEATBELT);
    } else {
      presses = driver.Advance(t);
    }
    // Noted before the buttons are pressed, so the track also holds presses that a button then
    // refuses.
    recorder.Note(t, pilot ? pilot->Held() : driver.Held(), presses);
    for (InputScript::Press p : presses) {
      GameUI* ui = GameUI::Instance;
      if (!ui) break;
      switch (p) {
        case InputScript::Press::LEFT_BLINKER:
          PressButton(ui->leftBlinker, "left blinker");
          break;
        case InputScript::Press::RIGHT_BLINKER:
          PressButton(ui->rightBlinker, "right blinker");
          break;
        case InputScript::Press::SEATBELT:
          PressButton(ui->seatBelt, "seat-belt");
          break;
        case InputScript::Press::ENTER_EXIT:
          // One kind of scripted press serves both ways: the visible exit button means getting
          // out, otherwise getting in is tried.
          if (ui->btnExitVehicle && ui->btnExitVehicle->gameObject->ActiveInHierarchy())
            PressButton(ui->btnExitVehicle, "exit");
          else
            PressButton(ui->btnEnterVehicle, "enter");
          break;
        case InputScript::Press::NONE:
          break;
      }
    }
    if (auto fuel = driver.TakeFuel(); fuel && FuelController::Instance)
      FuelController::Instance->_fuel = *fuel;
    if (freeRide) Input::SetVirtualAxis(PlayerMove::JOYSTICK, driver.Walk());
    tick();
    // Speed is in km/h: 36 is 10 m/s, which adds 0.2 m in a frame of 0.02 s. The car is read only
    // while it is still the player's.
    if (car && Player::Instance && Player::Instance->carController == car)
      distance += car->GetSpeed() / 3.6 * options.dt;
    banner.Poll(Time::GameTime() - start);
    const bool trackOut = !pilot && driver.Finished(t);
    if (ended() || trackOut || t > MAX_SECONDS || engine.QuitRequested() || !framesLeft()) break;
  }
  // A drive that ends on its last allowed frame counts as ended, not as stopped.
  const bool stopped = !ended() && !framesLeft();
  // `t` was taken before the last tick, so one frame is added to reach the end of the drive. A
  // failed write is logged and the result is still returned.
  if (!options.recordTrack.empty() && !recorder.Write(options.recordTrack, t + options.dt, error))
    Log::Error(TAG, error);

  // A race is decided when the ghost has finished too.
  MultiplayerController* race = MultiplayerController::Instance;
  // These frames add nothing to the time, distance or frame count of the result, which describe
  // the player's own drive.
  if (race && options.mode == PlayerSelection::GameMode::MULTIPLAYER && race->playerFinished && !stopped)
    RunUntil(engine, options.dt, MAX_SECONDS,
             [&] { return MultiplayerController::Instance != race || race->opponentFinished; });

  Result r;
  if (options.mode == PlayerSelection::GameMode::MULTIPLAYER) {
    r.opponent = MultiplayerController::replayData.playerName;
    r.opponentScore = MultiplayerController::replayData.xp;
  }
  Score* score = Score::Instance;
  r.score = score ? score->xp : 0;
  r.violations = score ? score->violationCount : 0;
  r.events = banner.Messages();
  // Each shown event's own time from the score's log (the banner shows them one after another,
  // later than they happened), from the press of start.
  r.eventTimes = banner.Times();
  if (score) {
    // Each log entry is used once, so a message shown twice takes its first and then its second
    // entry. An event without an entry keeps the banner's time.
    std::vector<bool> used(score->log.size(), false);
    for (size_t i = 0; i < r.events.size(); ++i)
      for (size_t j = 0; j < score->log.size(); ++j)
        if (!used[j] && score->log[j].event.message == r.events[i]) {
          // With 2 s between load and start, a log time of 12 becomes 10; one of 1.5 becomes 0
          // rather than -0.5.
          r.eventTimes[i] = std::max(0.0, score->log[j].time - (start - loadStart));
          used[j] = true;
          break;
        }
  }
  r.time = t;
  r.distance = distance;
  r.frames = frames;
  if (options.mode != PlayerSelection::GameMode::FREE_RIDE)
    r.lesson = MapSelector::GetLessonSceneName(options.map, options.level);
  // The flags of `gc` may be read only while this holds.
  const bool live = gc && gc == GameController::Instance;
  // Free ride has no finish: a drive that went the track's length without failing is complete.
  const bool freeRideEnd =
      live && options.mode == PlayerSelection::GameMode::FREE_RIDE && !gc->levelFailed && !stopped;
  if (freeRideEnd) {
    r.outcome = "completed";
  } else if (live && gc->levelCompleted && !gc->levelFailed) {
    r.outcome = "completed";
    r.stars = Score::StarsFor(r.violations);
    // Coins are worked out for the report; nothing is paid out here.
    if (options.mode == PlayerSelection::GameMode::CAREER) r.coins = r.stars * PlayerData::MONEY_PER_STAR;
    if (options.mode == PlayerSelection::GameMode::MULTIPLAYER && race &&
        race == MultiplayerController::Instance && race->opponentFinished) {
      // Equal scores count as won: 900 against 900 wins. If the ghost has not finished, neither
      // the race nor the coins are set.
      const bool won = r.score >= MultiplayerController::replayData.xp;
      r.race = won ? "won" : "lost";
      if (won) r.coins = r.stars * PlayerData::MONEY_PER_STAR;
    }
  } else {
    // The causes are tried in order, the game's own text on the failed panel first, so a failure
    // the player would see is reported in the same words.
    r.outcome = "failed";
    if (live && gc->levelFailed && GameUI::Instance && GameUI::Instance->lblLevelFailedDetails)
      r.reason = GameUI::Instance->lblLevelFailedDetails->text;
    else if (!live)
      r.reason = "the game scene was left";
    else if (stopped)
      r.reason = stoppedReason("before it ended");
    else if (pilot)
      r.reason =
          "the instructor did not finish within " + std::to_string(static_cast<int>(MAX_SECONDS)) + " s";
    else
      r.reason = "the input track ended before the drive did";
  }
  if (freeRide && live) {
    // Assigned rather than emplaced: clang does not see the nested struct's defaults as a
    // constructor there.
    r.freeRide = FreeRide{};
    // A reference into the result, so the lines below fill r.freeRide itself.
    FreeRide& f = *r.freeRide;
    f.fuel = FuelController::Instance ? FuelController::Instance->_fuel : 0;
    f.engineRunning = car && car->engineRunning;
    auto* entry = Player::Instance ? Player::Instance->GetComponent<EnterExitVehicle>() : nullptr;
    // The player counts as in the car while EnterExitVehicle holds a character.
    f.inCar = entry && entry->character;
    if (GasCanController* can = GasCanController::Instance) {
      f.canShown = can->CanShown();
      f.canFuel = can->_fuel;
    }
    if (gc->character && car)
      f.carDistance = math::Magnitude(gc->character->transform->Position() - car->transform->Position());
    f.coinsFound = CoinController::GetCoinsCollectedCount(options.map);
    f.money = PlayerData::Instance().money;
    // Centres the joystick so that the script's last direction does not stay set after the ride.
    Input::SetVirtualAxis(PlayerMove::JOYSTICK, Vector2(0));
  }
  // Takes back the pointer to the local driver or pilot, which would dangle after the return. A
  // car that is no longer the player's is left alone, as it may have gone with its scene.
  if (car && Player::Instance && Player::Instance->carController == car) car->SetInputSource(nullptr);
  return r;
}

std::string HeadlessPlay::ToJsonLine(const Result& r) {
  // The ordered type writes the keys in the order they are set here. The lesson, freeRide and race
  // keys appear only when the result has them, so a reader must allow for their absence.
  nlohmann::ordered_json j;
  j["outcome"] = r.outcome;
  j["reason"] = r.reason;
  j["stars"] = r.stars;
  j["score"] = r.score;
  j["violations"] = r.violations;
  j["coins"] = r.coins;
  j["events"] = r.events;
  // Rounded to the frame's millisecond so the line reads well.
  auto ms = [](double v) { return std::round(v * 1000) / 1000; };
  std::vector<double> times;
  for (double e : r.eventTimes) times.push_back(ms(e));
  j["eventTimes"] = times;
  j["time"] = ms(r.time);
  // To a tenth: 123.456 is written as 123.5.
  j["distance"] = std::round(r.distance * 10) / 10;
  if (!r.lesson.empty()) j["lesson"] = r.lesson;
  j["map"] = r.map;
  if (r.freeRide) {
    const FreeRide& f = *r.freeRide;
    j["freeRide"] = {{"fuel", f.fuel},
                     {"engineRunning", f.engineRunning},
                     {"inCar", f.inCar},
                     {"canShown", f.canShown},
                     {"canFuel", f.canFuel},
                     {"carDistance", f.carDistance},
                     {"coinsFound", f.coinsFound},
                     {"money", f.money}};
  }
  if (!r.opponent.empty() || !r.race.empty()) {
    j["race"] = r.race;
    j["opponent"] = r.opponent;
    j["opponentScore"] = r.opponentScore;
  }
  // Invalid UTF-8 in a shown text is replaced rather than stopping the report.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Returns 0 when every drive that ran was completed, 1 when one was not, and 2 for bad flags or a
// drive that could not be set up; 2 ends the run at once. Results go to stdout and errors in the
// flags to stderr.
int HeadlessPlay::Main(Engine& engine, const FlagLookup& flag, float dt) {
  Options options;
  options.dt = dt;
  std::string error;
  if (!ParseOptions(flag, options, error)) {
    std::fprintf(stderr, "pavolette: %s\n", error.c_str());
    return 2;
  }
  // One JSON line per lesson; the exit code is the worst of them.
  const std::vector<int> levels = options.levels.empty() ? std::vector<int>{options.level} : options.levels;
  int code = 0;
  // The lessons share one limit: with --frames 1000, a first lesson of 600 frames leaves 400 for
  // the next.
  int framesLeft = options.frames;
  for (int level : levels) {
    Options one = options;
    one.level = level;
    one.frames = framesLeft;
    // With several lessons the path is taken as a folder with a file for each, as one file would
    // be overwritten by the next lesson.
    if (levels.size() > 1 && !options.recordTrack.empty())
      one.recordTrack =
          options.recordTrack + "/" + MapSelector::GetLessonSceneName(options.map, level) + ".json";
    auto result = Run(engine, one, error);
    if (!result) {
      Log::Error(TAG, MapSelector::GetLessonSceneName(options.map, level) + ": " + error);
      return 2;
    }
    // Run does not fill in the map, so it is set before the line is written.
    result->map = options.map;
    std::printf("%s\n", ToJsonLine(*result).c_str());
    // Flushed per lesson, so a reader gets each line as soon as its drive is over.
    std::fflush(stdout);
    if (result->outcome != "completed") code = 1;
    // Once --frames has run out, the run ends: no further lesson starts.
    if (options.frames >= 0 && (framesLeft -= result->frames) <= 0) break;
  }
  return code;
}

}  // namespace pv
