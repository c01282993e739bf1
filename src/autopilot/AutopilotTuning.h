#pragma once
// The instructor's tuning, shared by the files of the Autopilot: its reach, gaps, margins and
// forecasts.
#include "platform/math/Math.h"

namespace pv::autopilot {

inline constexpr float STEERING_STEPS = 256;     // steering values per unit
inline constexpr float PEDAL_STEPS = 32;         // pedal values per unit
inline constexpr float FULL_BRAKE_DECEL = 7.0f;  // m/s2 a full brake gives, roughly
inline constexpr float START_ACCEL = 1.5f;  // m/s2 the car gathers speed with from a standstill, at least
// Beyond both half widths: how far off our line a point of a car's length is in our way, and
// how far a car waiting for us must keep to be passed.
inline constexpr float CAR_REACH = 0.8f;
inline constexpr float CAR_CLEARS = 1.5f;
inline constexpr float CAR_GAP = 9.0f;        // m from our centre to a car's centre we keep
inline constexpr float WALKER_REACH = 2.6f;   // m off the line a walker is in the way
inline constexpr float SENSOR_MARGIN = 0.3f;  // m around a car's front sensor taken as inside it
// Giving way at crossings: the stretch of our line that counts as the crossing, how far ahead we
// look and how far round it, the cars' forecast, and the time gap kept to them.
inline constexpr float CROSSING_HALF = 6.5f;       // m either side of the crossing's middle along our line
inline constexpr float GIVE_WAY_LOOK = 30.0f;      // m before the crossing the check begins
inline constexpr float GIVE_WAY_SETBACK = 0.5f;    // m our nose stays short of the crossing when we wait
inline constexpr float GIVE_WAY_MARGIN = 0.6f;     // m between their body and ours that still counts
inline constexpr float GIVE_WAY_GAP = 1.5f;        // s kept between them and us at the same place
inline constexpr float FORECAST_RADIUS = 60.0f;    // m round the crossing whose traffic is looked at
inline constexpr float FORECAST_HORIZON = 10.0f;   // s ahead the cars are followed at most
inline constexpr float FORECAST_STEP = 0.25f;      // s between forecast poses
inline constexpr float MIN_FORECAST_SPEED = 4.0f;  // m/s a standing car that may start is taken to go at
// Backing away from a car that waits for us across our way.
inline constexpr float BACK_OFF_AFTER = 1.5f;   // s standing first
inline constexpr float BACK_OFF_AHEAD = 15.0f;  // m of our way it must stand across
inline constexpr float BACK_OFF_MAX = 8.0f;     // m we back up at most
inline constexpr float BACK_ROOM = 0.5f;        // m kept behind us
inline constexpr float BACK_KMH = 4.0f;         // backing speed
inline constexpr float BODY_MARGIN = 0.8f;  // m around a car's body its turn may sweep beyond its forecast
inline constexpr float BACK_OFF_FORECAST =
    3.0f;                                     // s of its way its sensor and body must then keep clear of us
inline constexpr float SWEEP_HORIZON = 8.0f;  // s of a car's way looked at for where its sensor sweeps
inline constexpr float SWEEP_STEP = 0.25f;    // s between those poses
inline constexpr float DRIVE_AGAIN_BRAKE = 0.5f;  // s of the drive-again second spent braking first
// Zebras: half their width along our line, the room kept between a walker and our car's side, and
// the time kept between it and us.
inline constexpr float ZEBRA_HALF = 2.0f;
inline constexpr float WALKER_CLEARANCE = 2.0f;
inline constexpr float ZEBRA_GAP = 1.5f;
inline constexpr float ZEBRA_HOLD = 1.5f;  // s we stay short of a zebra after a car last kept us short of it
inline constexpr float ZEBRA_HOLD_REACH = 2.0f;  // m before a zebra within which we hold for it
inline constexpr float LET_GO_WAIT = 5.0f;       // s we then stand at most while it drives on
inline constexpr float LET_GO_DISTANCE = 5.0f;   // m it has driven on when we go again
inline constexpr float CROSSING_GAP = 6.0f;      // m we stay short of where something will cross our way
inline constexpr float WALKER_GAP = 7.0f;        // m from our centre to a walker we keep
inline constexpr float LATERAL_ACCEL = 2.0f;     // m/s2 allowed in a bend
inline constexpr float FINISH_SETBACK = 1.0f;    // m short of the route's end the car stands
inline constexpr float STOP_OFFSET = 2.6f;       // m from a stop line back to where the car's centre stands

// Distance on the ground, leaving out height.
inline float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace pv::autopilot
