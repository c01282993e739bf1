#pragma once
// Headless play: `pavolette --headless --play career --map M --level L [--vehicle V] [--input FILE]`
// starts the game scene for that selection, presses start, feeds the input track to the car through
// the car controller's input seam and, when the drive ends or the track runs out, prints one JSON
// line: outcome ("completed" or "failed"), reason, stars, score, violations, coins and the
// messages the event banner showed, in order. Saves and the replay go to the data folder the
// application opened. A free ride has no finish: it is complete when the track ends without a
// failure. With `--frames N` the run stops after N frames, counted from loading the game scene: the
// drive then under way is reported as failed and no further lesson starts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerSelection.h"

namespace pv {

class Engine;

class HeadlessPlay {
 public:
  // The free car, which every player may drive.
  static constexpr const char* DEFAULT_VEHICLE = "golf";
  // Game seconds a drive may last at most, whatever the track says.
  static constexpr double MAX_SECONDS = 1800;
  // Game seconds allowed from loading "game" to the start panel.
  static constexpr double MAX_START_SECONDS = 10;

  struct Options {
    PlayerSelection::GameMode mode = PlayerSelection::GameMode::CAREER;
    int map = 0;
    int level = 0;
    int vehicle = 4;          // index in the vehicle table
    std::string inputFile;    // empty: no inputs (the car stands until the track's 10 s run out)
    bool autopilot = false;   // the instructor drives instead of a track
    std::string careless;     // with the autopilot: the one rule it ignores (Autopilot::ParseCareless)
    std::string recordTrack;  // where the drive is written as an input track; empty for nowhere
    std::vector<int> levels;  // more than one: every one of them in turn (--level all or a list)
    float dt = 0.02f;         // frame time, seconds
    int frames = -1;          // frames the run may still take, from loading the game scene; -1: no limit
  };

  // Free ride at the end of the track: the tank, the character and the can, the map's coins.
  struct FreeRide {
    float fuel = 0;
    bool engineRunning = false;
    bool inCar = false;
    bool canShown = false;
    float canFuel = 0;
    float carDistance = 0;  // the character from the car, units (0 in the car)
    int coinsFound = 0;
    int money = 0;  // the player's balance
  };

  struct Result {
    std::string outcome;  // "completed" or "failed"
    std::string reason;   // the failure text shown, or why the drive did not end
    int stars = 0;
    int score = 0;
    int violations = 0;
    int coins = 0;
    std::vector<std::string> events;
    std::vector<double> eventTimes;  // game seconds from the start, one per event
    double time = 0;                 // game seconds the drive lasted
    double distance = 0;             // metres the car drove
    std::string lesson;              // the lesson's scene name (career)
    int map = 0;
    // Multiplayer: "won" or "lost" once both drivers finished, "" otherwise; the opponent's name
    // and score.
    std::string race;
    std::string opponent;
    int opponentScore = 0;
    std::optional<FreeRide> freeRide;
    int frames = 0;  // frames this drive took, from loading the game scene
  };

  // Reads the flags through `flag` (the value of a flag, or nothing when absent). False with a
  // message for a bad value.
  using FlagLookup = std::function<std::optional<std::string>(const std::string&)>;
  static bool ParseOptions(const FlagLookup& flag, Options& out, std::string& error);

  // Runs the drive; nothing (with `error`) when it could not be set up or never reached the start.
  static std::optional<Result> Run(Engine& engine, const Options& options, std::string& error);
  static std::string ToJsonLine(const Result& result);

  // The whole command: parse, run, print. Exit code 0 for a completed drive, 1 for a failed one,
  // 2 when the flags are wrong or the drive could not start.
  static int Main(Engine& engine, const FlagLookup& flag, float dt);
};

}  // namespace pv
