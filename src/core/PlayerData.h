#pragma once
// The player's settings and cumulative progress, loaded from and saved to the preference store as a
// whole. Changes stay in memory until Save().
#include <cstdint>
#include <functional>
#include <string>

#include "core/PlayerSelection.h"
#include "core/PrefsKeys.h"

namespace pv {

class PlayerData {
 public:
  static constexpr const char* PREFS_PLAYER_ID = PrefsKeys::PLAYER_ID;
  static constexpr const char* PREFS_PLAYER_NAME = PrefsKeys::PLAYER_NAME;
  static constexpr const char* PREFS_XP = PrefsKeys::XP;
  static constexpr const char* PREFS_SOUNDS = PrefsKeys::SOUNDS;
  static constexpr const char* PREFS_STEERING = PrefsKeys::STEERING;
  static constexpr const char* PREFS_GEARBOX = PrefsKeys::GEARBOX;
  static constexpr const char* PREFS_TOS = PrefsKeys::TOS;
  static constexpr const char* PREFS_MONEY = PrefsKeys::MONEY;
  // Coins per star of a completed level.
  static inline int32_t MONEY_PER_STAR = 10;

  // Game-service identity; empty when nobody is signed in (the store's "null").
  std::string playerId;
  std::string playerName;
  int32_t xp = 0;     // experience points over all drives, never negative after Load
  int32_t money = 0;  // coins
  bool soundOn = true;
  PlayerSelection::Steering steering = PlayerSelection::Steering::ARROWS;
  PlayerSelection::Transmission transmission = PlayerSelection::Transmission::AUTOMATIC;
  bool TOSAccepted = false;

  // The shared record, created and loaded on first use.
  static PlayerData& Instance();
  // Drops the shared record, so the next Instance() loads again (tests; a fresh process).
  static void Reset();

  // Reads every field from its key; steering and gearbox default to the current values.
  void Load();
  // Writes every field, then flushes the store.
  void Save() const;
  // Deletes the whole store (progress, language, cars, coins, everything), then reloads the shared
  // record so every field is back at its default.
  static void DeleteAll();
  // Pauses all game audio when the sound is off, un-pauses it when on.
  void EnableSounds() const;
  bool IsSignedIn() const { return !playerId.empty(); }

  // Set by the audio layer: pauses (true) or resumes (false) all game audio. EnableSounds does
  // nothing while it is unset.
  static inline std::function<void(bool paused)> audioPause;
};

}  // namespace pv
