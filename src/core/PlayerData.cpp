/*
 * Moves the player's record between memory and the preference store. One shared record is created
 * and loaded on first access; callers change its fields directly, and nothing reaches the store
 * until Save writes them all and flushes. Load and Save have to cover the same keys, or a field
 * would be lost between runs.
 */
#include "core/PlayerData.h"

#include <algorithm>
#include <memory>

#include "core/Prefs.h"

namespace pv {

namespace {
// Holding a pointer lets Reset destroy the record, so a reference taken before Reset must not be
// used after it.
std::unique_ptr<PlayerData>& Shared() {
  static std::unique_ptr<PlayerData> data;
  return data;
}
}  // namespace

PlayerData& PlayerData::Instance() {
  auto& data = Shared();
  if (!data) {
    data = std::make_unique<PlayerData>();  // steering and gearbox start at their first-start defaults
    data->Load();
  }
  return *data;
}

void PlayerData::Reset() {
  Shared().reset();
}

void PlayerData::Load() {
  playerId = Prefs::GetString(PREFS_PLAYER_ID, "");
  playerName = Prefs::GetString(PREFS_PLAYER_NAME, "");
  // A stored -30 loads as 0; money has no such floor.
  xp = std::max(Prefs::GetInt(PREFS_XP, 0), 0);
  money = Prefs::GetInt(PREFS_MONEY, 0);
  soundOn = Prefs::GetBool(PREFS_SOUNDS, true);
  // Out-of-range stored values are used as read.
  steering =
      static_cast<PlayerSelection::Steering>(Prefs::GetInt(PREFS_STEERING, static_cast<int32_t>(steering)));
  transmission = static_cast<PlayerSelection::Transmission>(
      Prefs::GetInt(PREFS_GEARBOX, static_cast<int32_t>(transmission)));
  TOSAccepted = Prefs::GetBool(PREFS_TOS, false);
}

void PlayerData::Save() const {
  Prefs::SetString(PREFS_PLAYER_ID, playerId);
  Prefs::SetString(PREFS_PLAYER_NAME, playerName);
  Prefs::SetInt(PREFS_XP, xp);
  Prefs::SetInt(PREFS_MONEY, money);
  Prefs::SetBool(PREFS_SOUNDS, soundOn);
  Prefs::SetInt(PREFS_STEERING, static_cast<int32_t>(steering));
  Prefs::SetInt(PREFS_GEARBOX, static_cast<int32_t>(transmission));
  Prefs::SetBool(PREFS_TOS, TOSAccepted);
  Prefs::Save();
}

void PlayerData::DeleteAll() {
  Prefs::DeleteAll();
  Prefs::Save();
  // Instance may load the record for the first time here; the Load below matters when it already
  // existed.
  PlayerData& data = Instance();
  // Back to the first-start defaults: Load keeps the current steering and gearbox as defaults.
  data.steering = PlayerSelection::Steering::ARROWS;
  data.transmission = PlayerSelection::Transmission::AUTOMATIC;
  data.Load();
}

void PlayerData::EnableSounds() const {
  // The hook takes "paused", hence the inverted flag.
  if (audioPause) audioPause(!soundOn);
}

}  // namespace pv
