#pragma once
// What the menus chose for the next drive. Memory only: a new process starts from the defaults.
#include <cstdint>

#include "core/VehicleData.h"

namespace pv {

class PlayerSelection {
 public:
  // Powers of two, so scene objects can hold a mask of the modes they exist in.
  enum class GameMode : int32_t { CAREER = 1, MULTIPLAYER = 2, FREE_RIDE = 4 };
  enum class Steering : int32_t { TILTING = 0, STEERING_WHEEL = 1, ARROWS = 2, JOYSTICK = 3 };
  enum class Transmission : int32_t { MANUAL = 0, AUTOMATIC = 1 };

  VehicleData::VehicleIndex vehicle = VehicleData::VehicleIndex::HUMMER;
  int32_t map = 0;
  // Level within the map from 0; -1 when the player backed out of the level list.
  int32_t level = 0;
  // Index into the game scene's free-ride character templates.
  int32_t character = 0;
  GameMode gameMode = GameMode::CAREER;

  // The shared selection, created on first use.
  static PlayerSelection& Instance();
  // Back to the initial values (a fresh process; tests).
  static void Reset();

  // True when `mode` is in a mask of GameMode bits.
  static bool ModeInMask(GameMode mode, int32_t mask) { return (static_cast<int32_t>(mode) & mask) != 0; }
};

}  // namespace pv
