/*
 * Checks playback by ticking an engine that holds an AudioSystem: sources move through their clips
 * in real time, and the system hands the playing ones to an AudioDevice as voices, together with
 * the position of the ears. Tests read the result either from the source itself or from a device
 * put in with SetDevice. Further tests cover clips found by name, also through scene JSON, and an
 * EngineSound whose loop starts with a delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSound.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

namespace pv {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  Engine engine;
  // The initialiser uses engine, which therefore has to be declared first. The module belongs to
  // the engine, so the reference is good for as long as the fixture.
  AudioSystem& audio = engine.AddModule<AudioSystem>();
  // The clip lasts one second, and the end and wrap times expected below follow from that.
  AudioClipRef tone = AudioClips::Tone("tone", 440, 1.0f);
  AudioSource* source = nullptr;

  void SetUp() override {
    GameObject* go = GameObject::Create("Speaker");
    source = go->AddComponent<AudioSource>();
    // With this off, a source starts only when a test calls Play, and PlayCount counts just those
    // starts.
    source->playOnAwake = false;
    source->clip = tone;
  }
  // Adding 0.5 before the cast rounds to the nearest frame count, so a division that lands just
  // under a whole number loses no frame: 0.5 s gives 25 frames.
  void RunSeconds(float s) { engine.RunFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
};

TEST_F(AudioTest, OneShotClipEndsAndLoopWraps) {
  source->Play();
  RunSeconds(0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.5f, 0.03f);
  // The total is now 1.1 s, past the end of the one-second clip.
  RunSeconds(0.6f);
  EXPECT_FALSE(source->IsPlaying());

  source->loop = true;
  source->Play();
  // A run of 1.3 s wraps once and leaves the position at 0.3. The tolerance of 0.03 allows for one
  // frame of 0.02 s.
  RunSeconds(1.3f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.3f, 0.03f);
}

TEST_F(AudioTest, GlobalPauseFreezesSourcesButNotTheOnesThatIgnoreIt) {
  GameObject* other = GameObject::Create("Ui");
  auto* ui = other->AddComponent<AudioSource>();
  ui->playOnAwake = false;
  ui->clip = tone;
  ui->ignoreListenerPause = true;
  source->Play();
  ui->Play();
  AudioListener::SetPause(true);
  RunSeconds(0.4f);
  // A paused source still counts as playing; only its position stands still.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0);
  EXPECT_NEAR(ui->Time(), 0.4f, 0.03f);
  AudioListener::SetPause(false);
  RunSeconds(0.2f);
  // The position goes on from 0, so the 0.4 s spent in the pause are not caught up.
  EXPECT_NEAR(source->Time(), 0.2f, 0.03f);
}

TEST_F(AudioTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
  source->Play();
  // A time scale of zero stops game time but not the clip, which is why pausing sound takes the
  // separate AudioListener switch.
  Time::SetTimeScale(0);
  RunSeconds(0.4f);
  EXPECT_NEAR(source->Time(), 0.4f, 0.03f);
}

TEST_F(AudioTest, OneShotPlaysOverTheClipWithoutInterruptingIt) {
  source->loop = true;
  source->Play();
  RunSeconds(0.2f);
  // The beep lasts 0.1 s and is gone after the next 0.2 s, while the looping clip moves on from
  // 0.2 to 0.4. One-shots do not raise PlayCount.
  source->PlayOneShot(AudioClips::Tone("beep", 880, 0.1f));
  EXPECT_EQ(source->OneShots().size(), 1u);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->PlayCount(), 1);
  RunSeconds(0.2f);
  EXPECT_TRUE(source->OneShots().empty());
  EXPECT_NEAR(source->Time(), 0.4f, 0.03f);
  // The cast holds only because this test installs no device of its own and the default one is
  // silent. The single voice is the loop, since the beep has ended.
  auto* device = static_cast<SilentAudioDevice*>(&audio.Device());
  EXPECT_EQ(device->lastVoiceCount, 1u);
}

// Keeps what the system hands over.
struct RecordingDevice : AudioDevice {
  const char* Name() const override { return "recording"; }
  void Submit(const std::vector<AudioVoice>& v, const AudioEars& e, float) override {
    // Both arguments are references owned by the caller, so copies are kept for the test to read
    // after the frame.
    voices = v;
    ears = e;
  }
  std::vector<AudioVoice> voices;
  AudioEars ears;
};

TEST_F(AudioTest, ADeviceThatAppearsLaterHearsSourcesWhereTheyAre) {
  source->transform->SetPosition(Vector3(4, 0, 2));
  GameObject* head = GameObject::Create("Head");
  head->transform->SetPosition(Vector3(0, 1, 0));
  head->AddComponent<AudioListener>();
  source->loop = true;
  source->Play();
  RunSeconds(0.2f);  // silent: nothing is placed
  auto recording = std::make_unique<RecordingDevice>();
  // The reference is taken before the move, which leaves the pointer empty and hands the device to
  // the system.
  RecordingDevice& device = *recording;
  audio.SetDevice(std::move(recording));
  // Moving the source now tells its current place from the one it had during the silent frames.
  source->transform->SetPosition(Vector3(5, 0, 2));
  // Ten silent frames and this one make 11 times 0.02, the 0.22 s expected below.
  RunSeconds(0.02f);
  ASSERT_EQ(device.voices.size(), 1u);
  EXPECT_EQ(device.voices[0].position, Vector3(5, 0, 2));
  EXPECT_EQ(device.ears.position, Vector3(0, 1, 0));
  EXPECT_NEAR(device.voices[0].time, 0.22f, 0.03f) << "the clip went on playing in silence";
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEveryEnableAndDisableStops) {
  source->playOnAwake = true;
  // The source is already enabled, so it has to go off before switching it on can count as an
  // enable.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  // The component is still disabled here, so this starts nothing. The final count of 2 comes from
  // the two enables alone.
  source->gameObject->SetActive(true);
  source->SetEnabled(true);
  EXPECT_EQ(source->PlayCount(), 2);
}

TEST_F(AudioTest, SourcesLeaveTheLiveListWhenDisabledOrDestroyed) {
  // Counting entries, rather than looking for one, makes a double registration show up as 2.
  auto listed = [](AudioSource* s) {
    return std::count(AudioSource::All().begin(), AudioSource::All().end(), s);
  };
  EXPECT_EQ(listed(source), 1);
  source->SetEnabled(false);
  EXPECT_EQ(listed(source), 0);
  source->SetEnabled(true);
  // Enabling a source that is already enabled must not list it twice.
  source->SetEnabled(true);
  EXPECT_EQ(listed(source), 1);

  source->Play();
  GameObject::Destroy(source->gameObject);
  // The list is checked only after a tick, which gives the destruction a frame to take effect.
  engine.Tick(0.02f);
  EXPECT_TRUE(AudioSource::All().empty());
  engine.Tick(0.02f);  // the system must not reach the destroyed source
}

TEST(AudioClipsTest, PlaceholdersExistAndClipFieldsLoadByName) {
  Engine engine;
  RegisterAudioComponents();
  for (const char* name :
       {"blinker", "warning", "seatbelt", "pedestrian", "collect", "menu_music", "game_music"}) {
    AudioClipRef c = AudioClips::Load(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_GT(c->Length(), 0.0f) << name;
    // Synthesised when first read, to the length told before.
    const std::vector<float>& samples = c->Samples();
    EXPECT_EQ(samples.size(), c->FrameCount()) << name;
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](float v) { return v != 0; })) << name;
  }
  auto good = nlohmann::json::parse(
      R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "warning", "loop": true}]}]})");
  Scene scene("a", Scene::Kind::NORMAL);
  Status loaded = SceneLoader::LoadSceneJson(good, "a", scene);
  ASSERT_TRUE(loaded) << loaded.error();
  // Both sides are handles, so equality means that a name leads to one shared clip and not to a
  // fresh one per load.
  EXPECT_EQ(scene.FindRoot("S")->GetComponent<AudioSource>()->clip, AudioClips::Load("warning"));

  auto bad = nlohmann::json::parse(
      R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "nope"}]}]})");
  Scene scene2("b", Scene::Kind::NORMAL);
  Status refused = SceneLoader::LoadSceneJson(bad, "b", scene2);
  EXPECT_FALSE(refused);
  // An unknown clip name fails the whole scene load, and the error has to say which name it was.
  EXPECT_NE(refused.error().find("nope"), std::string::npos);
}

TEST(EngineSoundTest, LoopBeginsOneSecondAfterPlayAndStopSilencesIt) {
  Engine engine;
  engine.AddModule<AudioSystem>();
  auto* sound = GameObject::Create("Engine")->AddComponent<EngineSound>();
  sound->Play();
  // Running and looping are separate states: the first holds from Play on, the second only after
  // one second.
  EXPECT_TRUE(sound->IsRunning());
  engine.RunFrames(45, 0.02f);  // 0.9 s
  EXPECT_FALSE(sound->LoopPlaying());
  engine.RunFrames(10, 0.02f);  // 1.1 s
  EXPECT_TRUE(sound->LoopPlaying());
  sound->Stop();
  EXPECT_FALSE(sound->LoopPlaying());
  EXPECT_FALSE(sound->IsRunning());

  // A stop inside the first second keeps the loop from starting.
  sound->Play();
  engine.RunFrames(25, 0.02f);
  sound->Stop();
  // With the 25 frames before the stop this reaches 1.5 s after Play, well past the moment when
  // the loop would have begun.
  engine.RunFrames(50, 0.02f);
  EXPECT_FALSE(sound->LoopPlaying());
}

}  // namespace
}  // namespace pv
