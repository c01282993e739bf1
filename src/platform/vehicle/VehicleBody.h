#pragma once
// On each renderer of a car that carries paint: which of its materials is the paint
// (`bodyColorIndex`) and the paint it wears now. When it wakes it takes the colour and texture of
// the MeshRenderer on its object (or, without one, its own fields) as the factory paint, which
// ResetAll restores. A paint change goes to that MeshRenderer at once. Renderers have one material
// today, so `bodyColorIndex` is kept for models with several and otherwise unused.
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

class MeshRenderer;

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
  void Apply();
  VehiclePaint factory;
  bool captured = false;
  uint32_t paintVersion = 0;
};

}  // namespace pv
