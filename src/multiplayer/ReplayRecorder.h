#pragma once
// Samples the player's car during a career drive (every fifth frame, whatever the frame rate) and
// writes the replay file when the lesson is passed. One recorder lives in the game scene.
#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/ReplayData.h"
#include "multiplayer/ReplayFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class ReplayRecorder : public Component {
 public:
  enum class Mode { Idle = 0, Record = 1 };
  // Frame counter value at which a sample is taken: one sample per five frames.
  static constexpr int32_t SAMPLING_FRAME_RATE = 4;
  // The live recorder; set in Awake, cleared in OnDestroy.
  static ReplayRecorder* Instance;

  Ref<GameObject> recordVehicle;            // set by the game controller before Record()
  ReplayData replayData;                    // filled by the game controller, written by Save
  std::vector<PlayerTransform> Transforms;  // samples of the current recording
  Mode mode = Mode::Idle;

  bool IsEmpty() const { return Transforms.empty(); }

  // Starts recording into an emptied list; a second call stops (the samples stay). Without a
  // vehicle: stays idle and logs "no vehicle for recording".
  void Record();
  void Stop() { mode = Mode::Idle; }
  // Writes replayData with the current samples to ReplayFile::RecordPath() + fileName, then empties the
  // samples (recording goes on if it was on). False when the file could not be written.
  bool Save(const std::string& fileName);
  // Save, finished by the result's Finish; the file is written on a thread of its own while the
  // caller makes another save (ReplayFile::StartSave).
  ReplayFile::Saving StartSave(const std::string& fileName, bool besideAnother);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeSample();
  double startTime = 0;      // game time of the previous sample, or of the start of recording
  int32_t frameCounter = 0;  // frames since the last sample, 0..4
};

}  // namespace pv
