#pragma once
// The ghost race of the game scene: spawns and dresses the opponent's ghost, starts its playback
// with the player's start, and decides the race once both have finished (the higher score wins,
// a tie goes to the player), crediting the player's score and coins only on a win.
#include <cstdint>

#include "core/MultiplayerRace.h"
#include "multiplayer/ReplayData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class MultiplayerPlayer;

class MultiplayerController : public Component, public MultiplayerRace {
 public:
  static constexpr const char* VEHICLE_PATH = "ReplayVehicles/";
  // The opponent's drive, kept from the lobby's search to the race.
  static inline ReplayData replayData;
  static MultiplayerController* Instance;

  bool playerFinished = false;
  bool opponentFinished = false;

  void LoadMatch() override;
  void InitVehicle() override;
  void Init() {
    LoadMatch();
    InitVehicle();
  }
  void StartGame() override;
  void OnPlayerFinished(int xp, int money, int stars) override;
  void OnOpponentFinished();
  void UpdateCompletedDialog();

  // The ghost made by InitVehicle, or null.
  GameObject* Ghost() const { return ghost; }

  void Awake() override;
  void OnDestroy() override;

 private:
  MultiplayerPlayer* Player() const;
  int32_t xp = 0;
  int32_t money = 0;
  int32_t stars = 0;
  bool decided = false;
  Ref<GameObject> ghost;
};

}  // namespace pv
