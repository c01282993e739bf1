#pragma once
// Keeps only the traffic near the player awake. Each path object's parent is a traffic group (the
// path with its vehicles and walkers); a group within `activeRadius` of the player's car, on the
// ground plane, is shown, one farther away is hidden (and so frozen: its vehicles resume where
// they stood). All groups start hidden; the check runs once at start, then every second from 2 s.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class GameObject;

class TrafficManager : public Component {
 public:
  static constexpr float FIRST_CHECK = 2.0f;     // seconds after start
  static constexpr float CHECK_INTERVAL = 1.0f;  // seconds

  float activeRadius = 90000;          // world units around the player's car
  std::vector<Ref<GameObject>> paths;  // the path objects (scene value)
  bool deactivate = true;              // hide groups outside the radius again

  void Start() override;
  // One check: shows the groups near the player's car and, with `deactivate`, hides the others.
  // Does nothing while there is no player's car.
  void UpdateGroups();

 private:
  int32_t pathsCount = 0;
  float sqrActiveRadius = 0;
};

}  // namespace pv
