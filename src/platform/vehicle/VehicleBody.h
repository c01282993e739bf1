#pragma once
// On each renderer of a car that carries paint: which of its materials is the paint
// (`bodyColorIndex`) and the paint it wears now. The first paint it is made with is remembered,
// so ResetAll restores the factory paint. The renderer reads `color` and `texture` for the paint
// material; `paintVersion` grows with every change so it can tell when to re-apply.
#include <cstdint>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

// One entry of a paint list: a colour and the body texture that goes with it.
struct VehiclePaint {
  Color color;
  std::string texture;
};

class VehicleBody : public Component {
 public:
  int bodyColorIndex = 0;  // index of the paint material among the renderer's materials
  Color color;             // the paint worn now
  std::string texture;     // body texture worn now ("" = the material's own)

  void SetChangableColor(const VehiclePaint& paint);
  void ResetAll();
  const VehiclePaint& FactoryPaint() const { return factory; }
  uint32_t PaintVersion() const { return paintVersion; }

  void Awake() override;

 private:
  VehiclePaint factory;
  bool captured = false;
  uint32_t paintVersion = 0;
};

}  // namespace pv
