#pragma once
// What the game controller asks of a ghost race. The race controller of the multiplayer mode
// implements it and registers itself while it lives in the game scene; without one, a multiplayer
// drive does not start.
namespace pv {

class MultiplayerRace {
 public:
  virtual ~MultiplayerRace() = default;
  // Loads the downloaded opponent replay into the ghost player.
  virtual void LoadMatch() = 0;
  // Spawns the ghost vehicle.
  virtual void InitVehicle() = 0;
  // Starts the ghost's playback.
  virtual void StartGame() = 0;
  // The player reached the finish; the race shows the result and decides what the player keeps.
  virtual void OnPlayerFinished(int xp, int money, int stars) = 0;

  // The registered race, or null.
  static MultiplayerRace* Current() { return current; }
  // Registers a race (null unregisters); a race unregisters itself when it goes.
  static void SetCurrent(MultiplayerRace* race) { current = race; }

 private:
  static inline MultiplayerRace* current = nullptr;
};

}  // namespace pv
