/*
 * Drives a ReplayRecorder through frames of 0.02 s and checks what it samples, when it stops, and
 * what Save leaves in memory and on disk. The fixture points ReplayFile at a temporary folder, so
 * a saved replay can be loaded back and compared, and provides a recorder and a car. Samples
 * gather in Transforms only once recordVehicle is set, Record has been called and the engine
 * ticks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "multiplayer/ReplayFile.h"
#include "multiplayer/ReplayRecorder.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/store/TempFolder.h"
#include "platform/time/Time.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

class ReplayRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReplayFile::SetDataFolder(dir.string());
    recorder = GameObject::Create("Recorder")->AddComponent<ReplayRecorder>();
    car = GameObject::Create("Car");
  }
  void TearDown() override { ReplayFile::SetDataFolder(""); }
  TempFolder temp;
  Engine engine;
  // The initialiser reads temp, so temp has to stay declared above this member.
  fs::path dir = temp.Path();
  ReplayRecorder* recorder = nullptr;
  GameObject* car = nullptr;
};

TEST_F(ReplayRecorderTest, SamplesEveryFifthFrameWithTheTimeBetweenSamples) {
  recorder->recordVehicle = car;
  recorder->Record();
  // One sample per five frames gives 10 samples over 50 frames, each spanning 0.1 s. The car moves
  // one unit a frame, so neighbouring samples lie 5 apart in z.
  for (int i = 0; i < 50; ++i) {
    car->transform->SetPosition({0, 0, static_cast<float>(i)});
    engine.Tick(0.02f);
  }
  ASSERT_EQ(recorder->Transforms.size(), 10u);
  double sum = 0;
  for (const auto& s : recorder->Transforms) sum += s.timeDelta;
  for (size_t i = 1; i < recorder->Transforms.size(); ++i) {
    EXPECT_NEAR(recorder->Transforms[i].timeDelta, 0.1f, 1e-4) << i;
    EXPECT_FLOAT_EQ(recorder->Transforms[i].position.z - recorder->Transforms[i - 1].position.z, 5) << i;
  }
  // The loop above skips the first sample. Nine others at 0.1 s make 0.9, so a sum of 1.0 shows
  // that the first one spans 0.1 s too.
  EXPECT_NEAR(sum, 1.0, 1e-3);
}

TEST_F(ReplayRecorderTest, WhilePausedSamplesGoOnWithZeroTimeAndTheSamePose) {
  recorder->recordVehicle = car;
  recorder->Record();
  // Five running frames bring the first sample, which serves as the reference pose and is left out
  // of the zero-time check.
  engine.RunFrames(5, 0.02f);
  Time::SetTimeScale(0);
  engine.RunFrames(10, 0.02f);
  ASSERT_GE(recorder->Transforms.size(), 3u);
  for (size_t i = 1; i < recorder->Transforms.size(); ++i) {
    EXPECT_EQ(recorder->Transforms[i].timeDelta, 0);
    EXPECT_EQ(recorder->Transforms[i].position, recorder->Transforms[0].position);
  }
}

TEST_F(ReplayRecorderTest, RecordWithoutAVehicleStaysIdleAndASecondRecordStops) {
  LogCapture log;
  recorder->Record();
  EXPECT_EQ(recorder->mode, ReplayRecorder::Mode::Idle);
  EXPECT_TRUE(log.Contains(Log::Level::WARNING, "no vehicle for recording"));

  recorder->recordVehicle = car;
  recorder->Record();
  engine.RunFrames(10, 0.02f);
  size_t taken = recorder->Transforms.size();
  recorder->Record();
  EXPECT_EQ(recorder->mode, ReplayRecorder::Mode::Idle);
  engine.RunFrames(10, 0.02f);
  // The count was read before the second Record call, so equality shows that ten further frames
  // added nothing.
  EXPECT_EQ(recorder->Transforms.size(), taken);
  EXPECT_GT(taken, 0u);
}

TEST_F(ReplayRecorderTest, SaveWritesTheSamplesEmptiesTheListAndKeepsRecording) {
  recorder->recordVehicle = car;
  recorder->Record();
  car->transform->SetPosition({1.5f, 0.25f, -3.125f});
  car->transform->SetRotation(math::Euler(0, 33, 0));
  engine.RunFrames(20, 0.02f);
  // Save empties the list, so the comparison with the loaded file needs a copy made beforehand.
  std::vector<PlayerTransform> taken = recorder->Transforms;
  recorder->replayData.map = 0;
  recorder->replayData.level = 0;
  recorder->replayData.xp = 130;
  ASSERT_TRUE(recorder->Save("M0L0.rp"));
  EXPECT_TRUE(recorder->IsEmpty());
  EXPECT_EQ(recorder->mode, ReplayRecorder::Mode::Record);

  auto back = ReplayFile::Load((dir / "replays" / "M0L0.rp").string());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->xp, 130);
  // This compares floats exactly, including the parts of the rotation, so the file must keep them
  // without loss.
  EXPECT_EQ(back->Transforms, taken);
}

TEST_F(ReplayRecorderTest, ASaveThatCannotBeWrittenReportsFailure) {
  // The replays folder is a file: nothing can be written below it.
  std::ofstream(dir / "replays") << "x";
  recorder->recordVehicle = car;
  recorder->Record();
  engine.RunFrames(10, 0.02f);
  LogCapture log;
  EXPECT_FALSE(recorder->Save("M0L0.rp"));
}

}  // namespace
}  // namespace pv
