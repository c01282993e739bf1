/*
 * Drives the ghost car from two sides that meet in playCounter: the Playback routine advances it
 * as recorded time passes, and Update reads it each frame to ease the ghost towards that sample.
 * Load has to fill Transforms before Play, which fixes transformsCount for the run. Both sides
 * check mode, so setting it to Idle ends them.
 */
#include "multiplayer/MultiplayerPlayer.h"

#include <algorithm>

#include "multiplayer/MultiplayerController.h"
#include "multiplayer/ReplayVehicle.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace pv {

MultiplayerPlayer* MultiplayerPlayer::Instance = nullptr;

namespace {
constexpr const char* TAG = "ghost";

// Normalised linear blend along the shorter way round.
Quaternion Nlerp(const Quaternion& from, Quaternion to, float t) {
  // A quaternion and its negative are the same rotation; without the flip a negative dot product
  // would turn the ghost the long way round.
  if (glm::dot(from, to) < 0) to = -to;
  const Quaternion q = from + (to - from) * t;
  const float length = glm::length(q);
  return length > 1e-6f ? q / length : to;
}
}  // namespace

void MultiplayerPlayer::Awake() {
  Instance = this;
}

void MultiplayerPlayer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MultiplayerPlayer::Load() {
  Transforms = MultiplayerController::replayData.Transforms;
}

void MultiplayerPlayer::Play() {
  transformsCount = static_cast<int32_t>(Transforms.size());
  if (transformsCount == 0) {
    Log::Warning(TAG, "no replay data");
    mode = Mode::Idle;
    return;
  }
  if (mode == Mode::Play) {
    mode = Mode::Idle;
    return;
  }
  mode = Mode::Play;
  if (playVehicle)
    playVehicle->transform->SetPositionAndRotation(Transforms[0].position, Transforms[0].rotation);
  StartCoroutine(Playback());
}

// Waits the time step of the following sample before moving to it, so sample 0's own step is never
// waited for. With three samples the counter goes 0, 1, 2, then 3, which ends the loop and is set
// back to 2. A stop is noticed when the current wait ends, and calls onFinished as well.
Routine MultiplayerPlayer::Playback() {
  playCounter = 0;
  for (;;) {
    if (playCounter >= transformsCount || mode != Mode::Play) {
      playCounter = std::max(0, playCounter - 1);
      if (onFinished) onFinished();
      co_return;
    }
    if (playCounter + 1 < transformsCount) {
      co_await WaitForSeconds{Transforms[static_cast<size_t>(playCounter + 1)].timeDelta};
      ++playCounter;
    } else {
      ++playCounter;
    }
  }
}

void MultiplayerPlayer::Update() {
  if (mode != Mode::Play || !playVehicle || Transforms.empty()) return;
  const float dt = Time::DeltaTime();
  const PlayerTransform& target =
      Transforms[static_cast<size_t>(std::clamp(playCounter, 0, transformsCount - 1))];
  Transform* ghost = playVehicle->transform;
  // A frame of 0.02 s covers 4 * 0.02 = 0.08 of the remaining way; the clamp keeps frames longer
  // than 0.25 s from overshooting.
  const float t = std::clamp(SAMPLING_FRAME_RATE * dt, 0.0f, 1.0f);
  const Vector3 position = math::Lerp(ghost->Position(), target.position, t);
  ghost->SetPositionAndRotation(position, Nlerp(ghost->Rotation(), target.rotation, t));
  sqrDistanceToNext = math::SqrMagnitude(position - target.position);
  const float degrees = WHEELS_ROTATING_SPEED * dt * sqrDistanceToNext;
  for (GameObject* wheel : {playVehicle->frontLeftWheel, playVehicle->backLeftWheel,
                            playVehicle->frontRightWheel, playVehicle->backRightWheel})
    if (wheel) wheel->transform->Rotate(Vector3(degrees, 0, 0));
}

}  // namespace pv
