#pragma once
// Easing helpers the cameras share. Angles in degrees, times in seconds.
#include <optional>

#include "platform/math/Math.h"

namespace pv::camera {

// Rotation between a and b by t (clamped to 0..1) along the shorter way, normalised.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Like math::Lerp, but the shorter way round the circle.
float LerpAngle(float a, float b, float t);
// Critically damped easing of an angle towards target: `velocity` (degrees per second) carries
// over between calls; smoothTime is roughly the time to get there (a zero time snaps).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);
// The same for a plain number.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// Wraps a once into -360..360, then clamps it to min..max.
float ClampAngle(float a, float min, float max);
// An angle in 0..360 read as -180..180 (pitch and roll from Euler angles).
float Signed(float degrees);

// Eases towards a moving target r from the past position p and the past target q with rate k
// (per second), for a frame of dt seconds: exact for a target moving at constant speed. Nothing
// when there is nothing sound to do (paused, a zero or endless rate, a zero point, a result that
// is not a finite place); the caller then stays where it is.
std::optional<Vector3> SmoothApproach(const Vector3& p, const Vector3& q, const Vector3& r, float k, float dt,
                                      float timeScale);

}  // namespace pv::camera
