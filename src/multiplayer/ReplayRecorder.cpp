/*
 * Collects samples of the car while mode is Record and hands them to ReplayFile together with the
 * drive's details in replayData. Record empties the list and starts the clock, Update counts
 * frames and takes the samples, and StartSave moves them out. Stopping keeps the samples, so a
 * save may follow it.
 */
#include "multiplayer/ReplayRecorder.h"

#include "multiplayer/ReplayFile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

ReplayRecorder* ReplayRecorder::Instance = nullptr;

void ReplayRecorder::Awake() {
  Instance = this;
}

void ReplayRecorder::OnDestroy() {
  Transforms.clear();
  replayData.Transforms.clear();
  if (Instance == this) Instance = nullptr;
}

void ReplayRecorder::Record() {
  if (!recordVehicle) {
    mode = Mode::Idle;
    Log::Warning("replay", "no vehicle for recording");
    return;
  }
  if (mode == Mode::Record) {
    mode = Mode::Idle;
    return;
  }
  mode = Mode::Record;
  Transforms.clear();
  startTime = Time::GameTime();
  // frameCounter keeps its value: the first sample comes one to five frames from now.
}

void ReplayRecorder::Update() {
  if (mode != Mode::Record) return;
  // The counter runs 0, 1, 2, 3, 4 and the frame that finds 4 samples and resets it, which makes
  // five frames per sample.
  if (frameCounter == SAMPLING_FRAME_RATE) {
    TakeSample();
    frameCounter = 0;
  } else {
    ++frameCounter;
  }
}

void ReplayRecorder::TakeSample() {
  // The car may have gone (a restart tears the scene down); nothing to sample then.
  if (!recordVehicle || recordVehicle->IsDestroyed()) return;
  double now = Time::GameTime();
  Transforms.emplace_back(recordVehicle->transform->Position(), recordVehicle->transform->Rotation(),
                          static_cast<float>(now - startTime));
  // Moving the start makes each step relative: samples at 0.1 s and 0.25 s store 0.1 and 0.15.
  startTime = now;
}

bool ReplayRecorder::Save(const std::string& fileName) {
  return StartSave(fileName, false).Finish();
}

ReplayFile::Saving ReplayRecorder::StartSave(const std::string& fileName, bool besideAnother) {
  // The lists may be emptied below because ReplayFile::StartSave has copied the record by then.
  // They are emptied even if the write fails.
  replayData.Transforms = Transforms;
  ReplayFile::Saving saving = ReplayFile::StartSave(replayData, fileName, besideAnother);
  Transforms.clear();
  replayData.Transforms.clear();
  return saving;
}

}  // namespace pv
