#pragma once
// Plays the opponent's ghost: the target sample advances as the recorded time passes, and the
// ghost eases towards it every frame, its wheels turning with the distance still to go.
#include <cstdint>
#include <functional>
#include <vector>

#include "multiplayer/ReplayData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class ReplayVehicle;

class MultiplayerPlayer : public Component {
 public:
  enum class Mode { Idle = 0, Play = 1 };
  using OnFinished = std::function<void()>;
  // Blend rate towards the target sample, per second.
  static constexpr int32_t SAMPLING_FRAME_RATE = 4;
  static constexpr float WHEELS_ROTATING_SPEED = 500;
  static MultiplayerPlayer* Instance;

  OnFinished onFinished;  // called once when the playback ends
  Ref<ReplayVehicle> playVehicle;
  std::vector<PlayerTransform> Transforms;
  Mode mode = Mode::Idle;
  int32_t transformsCount = 0;
  int32_t playCounter = 0;
  float sqrDistanceToNext = 0;  // squared world units

  // Takes the opponent's samples from MultiplayerController::replayData.
  void Load();
  // Starts the playback on sample 0; a second call stops it.
  void Play();
  void Stop() { mode = Mode::Idle; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine Playback();
};

}  // namespace pv
