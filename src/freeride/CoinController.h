#pragma once
// One of the five coins hidden on each free-ride map. It spins; the player's car driving through
// it pays COLLECT_AWARD coins once and for all (the record "coin_collected_<map>:c<id>" stays in
// the preference store), and a found coin does not come back in later free rides. The counts are
// static so the map screen can ask for them.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class CoinController : public Component {
 public:
  enum class Coin : int32_t { C1 = 0, C2 = 1, C3 = 2, C4 = 3, C5 = 4 };

  static constexpr const char* PREFS_COIN_COLLECTED = "coin_collected_";
  static constexpr float ROTATION_SPEED = 65;  // degrees per second
  static constexpr int COINS_PER_LEVEL = 5;
  static constexpr int COLLECT_AWARD = 70;

  Coin id = Coin::C1;
  Ref<GameObject> coin;  // the spinning model (the first child when not set)

  // "coin_collected_" + map name + ":c" + id.
  static std::string Key(int mapIndex, int id);
  static bool IsCollected(int mapIndex, int id);
  // Coins of the map found so far, 0..5 (0 for a map index out of range).
  static int GetCoinsCollectedCount(int mapIndex);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void Collect();

 private:
  bool collected = false;
};

// A label with a map's found coins, "3/5"; hidden outside free ride.
class UICoinsCollected : public Component {
 public:
  int32_t mapIndex = 0;
  Ref<class Text> text;  // the label on the same object when not set

  void Start() override;
  // "{found}/{5}".
  static std::string Format(int mapIndex);
};

}  // namespace pv
