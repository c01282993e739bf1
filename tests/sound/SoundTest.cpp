/*
 * Checks music, effects and the sound setting through the state of the audio components rather
 * than by listening: play counts, current clips, one-shots and the listener's pause flag. Running
 * frames moves a source's play time on. Preferences and player data are static, so each test
 * resets them before it builds its own players.
 */
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "sound/MusicController.h"
#include "sound/SoundComponents.h"
#include "sound/Sounds.h"

namespace pv {
namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    RegisterSoundComponents();
    engine.AddModule<AudioSystem>();
  }
  Engine engine;
};

TEST_F(SoundTest, MenuTuneContinuesAndGameTuneRestarts) {
  auto* music = GameObject::Create("Music")->AddComponent<MusicController>();
  music->PlayMenuMusic();
  engine.RunFrames(10, 0.02f);
  music->PlayMenuMusic();
  // Ten frames make 0.2 s of play time. A count of 1 and a time above 0.1 show that the second
  // call left the tune running.
  EXPECT_EQ(music->Source()->PlayCount(), 1);
  EXPECT_GT(music->Source()->Time(), 0.1f);

  music->PlayGameMusic();
  music->PlayGameMusic();
  // One start for the menu tune plus two for the game tune, which begins anew on each call.
  EXPECT_EQ(music->Source()->PlayCount(), 3);
  EXPECT_EQ(music->Source()->clip, music->gameMusic);
  EXPECT_TRUE(music->Source()->loop);

  // Back to the menu from the game tune starts the menu tune again.
  music->PlayMenuMusic();
  EXPECT_EQ(music->Source()->PlayCount(), 4);
  music->Stop();
  EXPECT_FALSE(music->Source()->IsPlaying());
}

TEST_F(SoundTest, ASecondSceneWithItsOwnMusicPlayerLeavesExactlyOne) {
  auto build = [](Scene& s) {
    s.CreateObject("Music")->AddComponent<MusicController>();
    return true;
  };
  engine.Scenes().RegisterScene("menu", build);
  engine.Scenes().RegisterScene("garage", build);
  engine.Scenes().LoadScene("menu");
  engine.RunFrames(2, 0.02f);
  MusicController* first = MusicController::instance;
  ASSERT_NE(first, nullptr);
  first->PlayMenuMusic();
  engine.Scenes().LoadScene("garage");
  engine.RunFrames(3, 0.02f);
  // The player from the first scene outlives the scene change and remains the instance, with its
  // tune still playing, while the newcomer is gone.
  EXPECT_EQ(MusicController::instance, first);
  EXPECT_EQ(GameObject::FindObjectsOfType<MusicController>(true).size(), 1u);
  EXPECT_TRUE(first->Source()->IsPlaying());
}

TEST_F(SoundTest, WarningPlaysOverTheBlinkerWithoutStoppingIt) {
  GameObject* go = GameObject::Create("Sounds");
  auto* sounds = go->AddComponent<Sounds>();
  ASSERT_EQ(Sounds::Instance, sounds);
  sounds->PlayBlinker();
  engine.RunFrames(5, 0.02f);
  Sounds::PlayWarning();
  EXPECT_TRUE(sounds->audioSource->IsPlaying());
  EXPECT_EQ(sounds->audioSource->clip, sounds->blinker);
  // The warning runs as a one-shot on the blinker's own source, so the source's clip stays the
  // blinker and both can sound together.
  ASSERT_EQ(sounds->audioSource->OneShots().size(), 1u);
  EXPECT_EQ(sounds->audioSource->OneShots()[0].clip, sounds->warning);

  // The blinker starts again whenever the player is enabled, until it is stopped.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(sounds->audioSource->IsPlaying());
  sounds->StopBlinker();
  EXPECT_FALSE(sounds->audioSource->IsPlaying());
  // After StopBlinker the same off and on must stay silent, unlike the round above.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(sounds->audioSource->IsPlaying());
}

TEST_F(SoundTest, SoundSettingPausesAndResumesAllAudio) {
  PlayerData& pd = PlayerData::Instance();
  pd.soundOn = false;
  // Carries the changed flag over to the listener.
  pd.EnableSounds();
  EXPECT_TRUE(AudioListener::IsPaused());
  // Switching back on also leaves the static listener unpaused at the end of the test.
  pd.soundOn = true;
  pd.EnableSounds();
  EXPECT_FALSE(AudioListener::IsPaused());
}

}  // namespace
}  // namespace pv
