#pragma once
// A recorded drive: the car's input of every fixed step, played back step by step. Recording
// wraps another source (the player) and passes its values through. Played back on the same car
// from the same start, a track gives the same drive.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/vehicle/CarInput.h"

namespace pv {

class InputTrack : public CarInputSource {
 public:
  std::vector<CarInput> steps;
  bool loop = false;

  // Playback: the next recorded step; after the end (without loop) an idle input with full brake.
  void Read(CarInput& out, float dt) override;
  bool Finished() const { return !loop && cursor >= steps.size(); }
  void Rewind() { cursor = 0; }
  size_t Cursor() const { return cursor; }

  // As JSON: an array of [throttle, brake, steering, handbrake, gear flags] per step, the flags
  // being 1 up, 2 down, 4 neutral, 8 reverse. FromJson rejects anything else (false, track empty).
  nlohmann::json ToJson() const;
  bool FromJson(const nlohmann::json& j);

 private:
  size_t cursor = 0;
};

// Passes `source` through and appends every step to `track`.
class InputRecorder : public CarInputSource {
 public:
  InputRecorder(CarInputSource& source, InputTrack& track) : source(source), track(track) {}
  void Read(CarInput& out, float dt) override;

 private:
  CarInputSource& source;
  InputTrack& track;
};

}  // namespace pv
