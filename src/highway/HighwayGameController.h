#pragma once
// The highway lesson's flow: once the player passes the start marker it tracks how far along the
// road the player's car is, in waypoints of a reference path (the children of `path`), and keeps
// the wrong-direction block a few waypoints behind the car, so that driving back the way one came
// runs into it. The traffic generator on the same object reads the progress.
//
// Progress looks only forward (the nearest of the next five waypoints, starting at the current
// one): stopping or reversing leaves it where it is, and the block stays put behind the car.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class RenderSettings;

class HighwayGameController : public Component {
 public:
  static constexpr float HIGHWAY_SPEED_LIMIT = 100;  // km/h, the limit of every highway lesson
  static constexpr int PROGRESS_WINDOW = 5;          // waypoints looked at, from the current one

  Ref<RenderSettings> skybox;            // the highway's sky; put in force when the scene starts
  Ref<Transform> path;                   // reference path: its children are the waypoints, in order
  int32_t directionBlockWPDistance = 4;  // waypoints behind the player's waypoint
  Ref<Transform> wrongDirectionBlock;    // moved behind the player every frame
  int32_t currentWP = 0;                 // the player's waypoint, 0..WpCount()-1 (WpCount() until the
                                         // first update after Initialize)
  int32_t currentWPNoMod = 0;            // the same without wrap-around; never decreases
  bool isReady = false;                  // set by the start marker; tracking and traffic run after it

  void Start() override;
  void Update() override;

  // The start marker was passed: sets the highway's speed limit (career, multiplayer) or hides
  // the sign (free ride) and starts tracking from the waypoint nearest the car. Once only.
  void Initialize();

  int WpCount() const { return wpCount; }
  // World position of waypoint `index`, wrapped; the origin on a road without waypoints.
  Vector3 WaypointPosition(int index) const;
  // The player's car (Player::Instance, else the object tagged "Player"), or null.
  static Transform* PlayerTransform();

 private:
  void CollectWaypoints();
  void TrackProgress(const Vector3& car);
  void MoveDirectionBlock();

  std::vector<Ref<Transform>> waypoints;
  int wpCount = 0;
};

}  // namespace pv
