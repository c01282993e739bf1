#pragma once
// The instructor: drives the player's car along a lesson's route the way a careful pupil would,
// through the car's input seam only. It steers by pure pursuit on the route, keeps under the limit
// in force with a margin, slows for turns, stops inside each stop volume and waits, waits for
// green, keeps its distance from traffic and walkers on its way, works the blinker before each turn
// and stops inside the finish. A careless mode breaks one rule on purpose (for the rules' tests).
//
// Advance is called once a frame before the engine ticks; it works out the pedals and the steering
// (held until the next call) and returns the buttons to press that frame.
#include <string>
#include <vector>

#include "autopilot/LessonRoute.h"
#include "platform/scene/Ref.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/SeekInput.h"

namespace pv {

class GameObject;
class KVR_CarController;
class SemaphoreController;

class Autopilot : public CarInputSource {
 public:
  enum class Careless { NONE, NO_BELT, NO_BLINKER, ROLL_STOP, RUN_RED, SPEED, WRONG_EXIT };
  enum class Press { LEFT_BLINKER, RIGHT_BLINKER, SEATBELT };

  static constexpr float COMFORT_DECEL = 2.0f;  // m/s2 planned for every slow-down
  static constexpr float HARD_DECEL = 5.0f;     // m/s2 beyond which a yellow is driven through
  static constexpr float TURN_KMH = 15.0f;      // through a crossing where the route turns
  static constexpr float STOP_WAIT = 1.0f;      // s standing at a stop sign
  static constexpr float BLINKER_AHEAD = 45.0f;  // m before a crossing the blinker goes on

  // The careless mode by name ("belt", "blinker", "stop", "red", "speed", "exit"); false otherwise.
  static bool ParseCareless(const std::string& name, Careless& out);

  Autopilot(LessonRoute route, Careless careless = Careless::NONE);

  // Works out this frame's input; `time` is game seconds since the start.
  std::vector<Press> Advance(double time, float dt);
  void Read(CarInput& out, float dt) override { out = held; }
  const CarInput& Held() const { return held; }
  // The route length left to drive, metres.
  float Remaining() const { return length.back() - progress; }

 private:
  struct CrossingState {
    float atNode = 0;  // route distance of the crossing's middle
    float atStop = 0;  // route distance of the place to stop before it
    bool hasStop = false;
    Ref<SemaphoreController> signal;
    bool done = false;  // stopped and waited, or committed to go through
    float waited = 0;
  };
  struct Obstacle {
    Ref<GameObject> object;
    bool walker = false;
    Vector3 last{0};  // where it stood the frame before
    bool seen = false;
  };
  struct Sighting {
    float ahead = -1;  // route distance ahead of the car, m; -1 when not near the line ahead
    float lateral = 0;  // m right of the line
  };

  void Prepare();
  void TakeWrongExit();
  void Locate(const Vector3& position);
  Vector3 PointAt(float s) const;
  float WantedSpeed(float v, float dt);
  Sighting Sight(const Vector3& q, float horizon, float reach) const;
  float ObstacleStop(Obstacle& o, float v, float dt) const;
  int WantedBlinker() const;  // -1 left, 1 right, 0 off

  LessonRoute route;
  Careless careless;
  std::vector<float> length;    // route distance of each waypoint, m
  std::vector<float> curveKmh;  // the speed each waypoint's bend allows
  std::vector<CrossingState> states;
  std::vector<Obstacle> obstacles;
  Ref<KVR_CarController> car;
  SeekInput seek;
  CarInput held;
  bool prepared = false;
  bool beltPressed = false;
  size_t segment = 0;  // the route segment the car is on
  float progress = 0;  // route distance of the car, m
  float stopDecel = 0;  // m/s2 the nearest stop ahead asks for
  double lastBlinkerPress = -1;
};

}  // namespace pv
