#pragma once
// The rear sensor of a traffic vehicle: it meets the stop-line volumes. A vehicle coming from the
// approach side must halt there; one coming from behind drives on.
#include "platform/scene/Component.h"

namespace pv {

class Collider;

class RadarBack : public Component {
 public:
  bool stopIntersectionDetected = false;  // a stop line reached from its approach side

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace pv
