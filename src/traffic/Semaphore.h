#pragma once
// One lamp head of a signalled intersection: three bulbs, exactly one lit.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class SpriteRenderer;

class Semaphore : public Component {
 public:
  enum class State { GREEN = 0, YELLOW = 1, RED = 2 };
  static constexpr const char* TAG = "gate";
  static constexpr Color PURE_GREEN{0, 1, 0, 1};

  bool isGreen = true;
  Color yellow{1, 0.85f, 0, 1};         // a lit yellow bulb (scene value)
  Color red{1, 0, 0, 1};                // a lit red bulb (scene value)
  Color black{0.08f, 0.08f, 0.08f, 1};  // any unlit bulb (scene value)

  // The bulbs: the children "green", "red" and "yellow", found in Awake; may be absent.
  Ref<SpriteRenderer> greenBulb;
  Ref<SpriteRenderer> redBulb;
  Ref<SpriteRenderer> yellowBulb;

  // Bulb colours as last shown (kept even without bulb objects).
  Color greenColor = black, redColor = black, yellowColor = black;

  void Awake() override;
  void UpdateLights(State state);
};

}  // namespace pv
