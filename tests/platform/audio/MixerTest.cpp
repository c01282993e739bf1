/*
 * Checks the mixer's arithmetic on tiny clips of 10 frames a second, where one frame is 0.1 s and
 * results can be worked out by hand, and then the SDL device that queues mixed sound. Mix fills
 * out with interleaved left and right floats for the requested number of frames, and Gains gives
 * the two side factors of a single voice.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SdlAudioDevice.h"

namespace pv {
namespace {

// A mono clip at 10 frames a second whose frame i holds i / 100.
AudioClip Ramp(int frames) {
  AudioClip c;
  c.frequency = 10;
  for (int i = 0; i < frames; ++i) c.samples.push_back(static_cast<float>(i) / 100);
  return c;
}

// A voice's time marks the end of the span, so reading starts at time minus span times pitch. For
// "plain" that is 0.6 - 0.4 = 0.2 s, frame 2; at double pitch it is 1.0 - 0.8 = 0.2 s, again frame
// 2, but in steps of two. From 1.2 the span starts at frame 8, and after frame 9 comes silence or,
// when looped, frame 0.
TEST(AudioMixerTest, VoicesPlayTheSpanBeforeTheirPositionWrappingOrEnding) {
  AudioClip ramp = Ramp(10);  // one second long
  std::vector<float> out;
  struct Case {
    const char* what;
    float time, pitch;
    bool loop;
    std::vector<float> left;  // 4 output frames at 10 Hz
  } cases[] = {
      {"plain", 0.6f, 1, false, {0.02f, 0.03f, 0.04f, 0.05f}},
      {"started this frame", 0.2f, 1, false, {0.00f, 0.01f, 0.02f, 0.03f}},
      {"past the end", 1.2f, 1, false, {0.08f, 0.09f, 0, 0}},
      {"looped past the end", 1.2f, 1, true, {0.08f, 0.09f, 0.00f, 0.01f}},
      {"double pitch", 1.0f, 2, false, {0.02f, 0.04f, 0.06f, 0.08f}},
  };
  for (const auto& c : cases) {
    AudioMixer::Mix({AudioVoice{&ramp, c.time, 1, c.pitch, c.loop}}, AudioEars{}, 4, 10, out);
    ASSERT_EQ(out.size(), 8u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(out[2 * i], c.left[i], 1e-5) << c.what << " frame " << i;
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono plays on both sides";
    }
  }
}

TEST(AudioMixerTest, StereoClipsKeepTheirSides) {
  AudioClip stereo;
  stereo.frequency = 10;
  stereo.channels = 2;
  for (int i = 0; i < 10; ++i) {
    stereo.samples.push_back(static_cast<float>(i) / 100);
    // Opposite signs on the two sides make swapped or blended channels show.
    stereo.samples.push_back(-static_cast<float>(i) / 100);
  }
  std::vector<float> out;
  // The span starts at 0.65 - 0.2 = 0.45 s, halfway between frames 4 and 5, so linear
  // interpolation gives 0.045.
  AudioMixer::Mix({AudioVoice{&stereo, 0.65f, 1, 1, false}}, AudioEars{}, 2, 10, out);
  const std::vector<float> expected = {0.045f, -0.045f, 0.055f, -0.055f};
  ASSERT_EQ(out.size(), expected.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-5) << i;
}

TEST(AudioMixerTest, VoicesAddUpScaledByVolumeAndTheSumIsClipped) {
  AudioClip loud;
  loud.frequency = 10;
  loud.samples.assign(20, 0.8f);
  std::vector<float> out;
  AudioMixer::Mix({AudioVoice{&loud, 1, 0.5f, 1, true}}, AudioEars{}, 2, 10, out);
  EXPECT_NEAR(out[0], 0.4f, 1e-6);
  // Two voices at 0.8 add up to 1.6, which is cut to 1.0.
  AudioMixer::Mix({AudioVoice{&loud, 1, 1, 1, true}, AudioVoice{&loud, 1, 1, 1, true}}, AudioEars{}, 2, 10,
                  out);
  EXPECT_EQ(out[0], 1.0f);
  // Without voices the buffer must still be resized to 3 stereo frames and cleared of the previous
  // mix.
  AudioMixer::Mix({}, AudioEars{}, 3, 10, out);
  EXPECT_EQ(out, std::vector<float>(6, 0.0f));
}

TEST(AudioMixerTest, PositionalVoicesPanToTheirSideAndFadeWithDistance) {
  // The ears sit at the origin, and the second vector is the direction of their right side.
  AudioEars ears{Vector3(0), Vector3(1, 0, 0)};
  auto at = [](Vector3 p, float blend) {
    AudioVoice v;
    v.position = p;
    v.spatialBlend = blend;
    return v;
  };
  // Blend 0 ignores the position even 100 units away. At blend 1 a voice 3 units off keeps full
  // strength and one 10 units off drops to 0.5. Blend 0.5 lies midway: the left side gets half of
  // 1 and half of 0.
  struct Case {
    const char* what;
    AudioVoice voice;
    float left, right;
  } cases[] = {
      {"flat", at(Vector3(100, 0, 0), 0), 1, 1},
      {"ahead, near", at(Vector3(0, 0, 3), 1), 1, 1},
      {"right, near", at(Vector3(3, 0, 0), 1), 0, 1},
      {"left, 10 away", at(Vector3(-10, 0, 0), 1), 0.5f, 0},
      {"half blend, right", at(Vector3(3, 0, 0), 0.5f), 0.5f, 1},
  };
  for (const auto& c : cases) {
    auto [l, r] = AudioMixer::Gains(c.voice, ears);
    EXPECT_NEAR(l, c.left, 1e-4) << c.what;
    EXPECT_NEAR(r, c.right, 1e-4) << c.what;
  }
}

TEST(SdlAudioDeviceTest, QueuesMixedSoundWithoutGettingAhead) {
  // SDL reads this variable when it opens audio, so it must be set before Open. The dummy driver
  // needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = SdlAudioDevice::Open();
  if (!device) GTEST_SKIP() << "no SDL audio driver here";
  AudioClip tone = Ramp(10);
  device->Submit({AudioVoice{&tone, 0.02f, 1, 1, true}}, AudioEars{}, 0.02f);
  EXPECT_GT(device->QueuedBytes(), 0u);
  // However many frames come at once, the queue stays near its target.
  for (int i = 0; i < 200; ++i) device->Submit({}, AudioEars{}, 0.02f);
  // The limit is twice the target in bytes: seconds times rate times two channels times the size
  // of a float. The loop submitted 4 s of frames.
  EXPECT_LT(device->QueuedBytes(),
            2 * SdlAudioDevice::TARGET_SECONDS * SdlAudioDevice::RATE * 2 * sizeof(float));
}

}  // namespace
}  // namespace pv
