#pragma once
// The instructor: drives the player's car along a lesson's route the way a careful pupil would,
// through the car's input seam only. It steers by pure pursuit on the route, keeps under the limit
// in force with a margin, slows for turns, stops inside each stop volume and waits, waits for
// green, keeps its distance from traffic and walkers on its way, works the blinker before each turn
// and stops inside the finish. A careless mode breaks one rule on purpose (for the rules' tests).
//
// Advance is called once a frame before the engine ticks; it works out the pedals and the steering
// (held until the next call) and returns the buttons to press that frame.
#include <array>
#include <string>
#include <vector>

#include "autopilot/LessonRoute.h"
#include "platform/scene/Ref.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/SeekInput.h"

namespace pv {

class GameObject;
class KVR_CarController;
class PathFollower;
class SemaphoreController;
class TrafficVehicleController;

class Autopilot : public CarInputSource {
 public:
  enum class Careless { NONE, NO_BELT, NO_BLINKER, ROLL_STOP, RUN_RED, SPEED, WRONG_EXIT };
  enum class Press { LEFT_BLINKER, RIGHT_BLINKER, SEATBELT };

  static constexpr float COMFORT_DECEL = 2.0f;   // m/s2 planned for every slow-down
  static constexpr float HARD_DECEL = 5.0f;      // m/s2 beyond which a yellow is driven through
  static constexpr float TURN_KMH = 15.0f;       // through a crossing where the route turns
  static constexpr float STOP_WAIT = 1.0f;       // s standing at a stop sign
  static constexpr float BLINKER_AHEAD = 45.0f;  // m before a crossing the blinker goes on

  // The careless mode by name ("belt", "blinker", "stop", "red", "speed", "exit"); false otherwise.
  static bool ParseCareless(const std::string& name, Careless& out);

  Autopilot(LessonRoute route, Careless careless = Careless::NONE);

  // Works out this frame's input; `time` is game seconds since the start.
  std::vector<Press> Advance(double time, float dt);
  void Read(CarInput& out, float dt) override {
    out = held;
    held.reverse = held.gearUp = false;  // gear requests are one-shots
  }
  const CarInput& Held() const { return held; }
  // The route length left to drive, metres.
  float Remaining() const { return length.back() - progress; }

 private:
  struct CrossingState {
    float atNode = 0;  // route distance of the crossing's middle
    float atStop = 0;  // route distance of the place to stop before it
    bool hasStop = false;
    Ref<SemaphoreController> signal;
    Vector3 signalHalf{0};  // half the signal's crossing volume, m
    bool done = false;      // stopped and waited, or committed to go through
    bool entered = false;   // our nose is in the crossing: we drive on through it
    float waited = 0;
  };
  struct Obstacle {
    Ref<GameObject> object;
    bool walker = false;
    Vector3 half{0.9f, 0, 2.25f};  // half a car's width and length, m (from its collider)
    Ref<TrafficVehicleController> controller;
    Ref<PathFollower> follower;
    Ref<GameObject> radar;         // a car's front sensor: it stands while our car is in there
    Vector3 radarHalf{0};          // half the sensor box, in its own axes, m
    float zebraAt = -1;            // a walker's: route distance where our line crosses its zebra, or -1
    Vector3 zebraA{0}, zebraB{0};  // the ends of its walk
    Vector3 last{0};               // where it stood the frame before
    Vector3 velocity{0};           // m/s, over the last frame
    bool seen = false;
  };
  struct Sighting {
    float ahead = -1;   // route distance ahead of the car, m; -1 when not near the line ahead
    float lateral = 0;  // m right of the line
  };

  void Prepare();
  void TakeWrongExit();
  void Locate(const Vector3& position);
  Vector3 PointAt(float s) const;
  float WantedSpeed(float v, float dt);
  Sighting Sight(const Vector3& q, float horizon, float reach) const;
  float ObstacleStop(Obstacle& o, float v, float dt) const;
  // Route distance `s` lies in one of the crossings.
  bool InCrossing(float s) const;
  // Segments `first` up to `end` (those that start before a route distance) and the flat box
  // around them, so a point far from every one of them is answered without measuring each.
  struct Stretch {
    size_t first = 0;
    float limit = 0;
    size_t end = 0;
    Vector2 low{0}, high{0};
  };
  // The stretch from segment `first` up to the first segment that starts at or past `limit`;
  // the last few are kept, as the sightings of one frame ask for the same ones over and over.
  const Stretch& StretchFrom(size_t first, float limit) const;
  // The segments that reach from route distance `from` to `to`.
  Stretch StretchBetween(float from, float to) const;
  // Like Sight, for the part of the line between route distances `from` and `to`, whose
  // segments are `stretch` (from StretchBetween).
  Sighting SightBetween(const Vector3& q, const Stretch& stretch, float from, float to, float reach) const;
  // Whether `q` is more than `reach` (and a margin for rounding) off every segment of `s`.
  static bool FarFrom(const Stretch& s, const Vector3& q, float reach);
  // ... and flat point `p` off the segment from `a` to `b`.
  static bool Apart(const Vector2& a, const Vector2& b, const Vector2& p, float reach);
  // Our car's body is in the car's front sensor: it stands for us and will not move first.
  bool InItsSensor(const Obstacle& o) const;
  // The same with the car at `position`, facing `forward` (on the ground, unit).
  bool InSensorAt(const Obstacle& o, const Vector3& position, const Vector3& forward) const;
  // ... and with our car at `me`, facing `heading`.
  bool InSensorAt(const Obstacle& o, const Vector3& position, const Vector3& forward, const Vector3& me,
                  const Vector3& heading) const;
  // Whether its body at that pose, with a margin, covers our car where it stands.
  bool InBodyAt(const Obstacle& o, const Vector3& position, const Vector3& forward) const;
  // Whether a box on the ground (centre, unit forward, half sizes plus margin) covers a corner,
  // the middle or an end of our car at `me` heading along `heading`.
  bool Overlaps(const Vector3& centre, const Vector3& forward, const Vector3& half, float margin,
                const Vector3& me, const Vector3& heading) const;
  // The route distance ahead, at most `ahead`, where our car can stand out of the front sensor of
  // every car that will drive through crossing `k` in the next seconds.
  float ClearOfSweeps(size_t k, float ahead) const;
  // A traffic car stands for a light or for a car ahead of it (not for us) and stays put.
  bool HeldThere(const Obstacle& o) const;
  // A car behind us in our lane, going our way: it keeps its distance itself.
  bool Behind(const Obstacle& o) const;
  // Seconds our car needs to cover `ahead` metres from speed `v` (m/s), gathering speed up to `top`.
  static float TimeTo(float ahead, float v, float top);
  // No traffic will be on our way through crossing `k` while we drive through it, by the cars'
  // own paths and paces (standing ones that may start, start now).
  bool CrossingClear(size_t k, float v, float top) const;
  // A walker that will be on our part of its zebra while we drive over it.
  bool ZebraBusy(const Obstacle& o, float v) const;
  // Where we hold before a zebra just ahead for a stop `at` short of its far side, or -1.
  float ZebraHold(float at, float v) const;
  // Backs away from a car that stands across our way only because we are in its front sensor.
  bool BackOff();
  int WantedBlinker() const;  // -1 left, 1 right, 0 off

  LessonRoute route;
  Careless careless;
  std::vector<float> length;    // route distance of each waypoint, m
  std::vector<float> curveKmh;  // the speed each waypoint's bend allows
  std::vector<CrossingState> states;
  std::vector<Obstacle> obstacles;
  mutable std::array<Stretch, 8> stretches{};  // of the current route
  mutable size_t nextStretch = 0;
  Ref<KVR_CarController> car;
  Vector3 ownHalf{0.9f, 0, 2.1f};  // half our car's width and length, m
  SeekInput seek;
  CarInput held;
  bool prepared = false;
  bool beltPressed = false;
  size_t segment = 0;   // the route segment the car is on
  float progress = 0;   // route distance of the car, m
  float standing = 0;   // s the car has stood still
  float stopDecel = 0;  // m/s2 the nearest stop ahead asks for
  // Where we hold short of a zebra after a car's stop kept us there: route distance, m, and the
  // seconds we still hold.
  float zebraHoldAt = 0, zebraHoldFor = 0;
  double lastBlinkerPress = -1;
  Ref<GameObject> backingFrom;  // the car we back away from, while we do
  float backStart = 0;          // route distance where backing began, m
  float driveAgain = 0;
  Ref<GameObject> waitFor;  // the car we backed away from, until it has driven on
  Vector3 waitFrom{0};      // where it stood then
  float waitLeft =
      0;  // s we still wait for it at most         // s left in which the gearbox is asked for drive again
};

}  // namespace pv
