/*
 * Checks how simulated input turns into what Input reports, frame by frame. Simulating a key
 * changes its held state at once, while its down and up edges appear with the next tick and last
 * for one frame. The state lives in an InputModule of the current engine, which a Simulate call
 * adds if there is none. With no engine at all, reads give blank values and simulating does
 * nothing.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"

namespace pv::test {
namespace {

using Key = Input::Key;

class InputTest : public ::testing::Test {
 protected:
  // The engine member is already built when the constructor body runs, so the module can be added
  // here.
  InputTest() { engine.AddModule<InputModule>(); }
  void Frame() { engine.Tick(0.02f); }
  Engine engine;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  Input::SimulateKey(Key::UP, true);
  EXPECT_TRUE(Input::GetKey(Key::UP)) << "the held state shows at once";
  EXPECT_FALSE(Input::GetKeyDown(Key::UP)) << "the edge belongs to the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::UP));
  EXPECT_TRUE(Input::AnyKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::UP));
  EXPECT_TRUE(Input::GetKey(Key::UP));
  Input::SimulateKey(Key::UP, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::UP));
  EXPECT_FALSE(Input::GetKey(Key::UP));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::UP));
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
  Input::SimulateKey(Key::SPACE, true);
  // Both calls come before a tick, so the held state is false again by the time the frame runs.
  // The edges therefore have to be recorded separately and cannot be worked out by comparing held
  // states.
  Input::SimulateKey(Key::SPACE, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::SPACE));
  EXPECT_TRUE(Input::GetKeyUp(Key::SPACE));
  EXPECT_FALSE(Input::GetKey(Key::SPACE));
}

TEST_F(InputTest, RepeatedDownIsNotASecondEdge) {
  Input::SimulateKey(Key::W, true);
  Frame();
  // The key was never released, and the frame above has used up its one real edge.
  Input::SimulateKey(Key::W, true);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::W));
}

TEST_F(InputTest, RawAxesFromKeysAndStick) {
  struct Case {
    std::vector<Key> keys;
    float stickX, stickY;
    bool pad;
    float horizontal, vertical;
  };
  // Keys count as -1, 0 or 1, and opposite keys cancel out. Each axis takes the source with the
  // larger magnitude: with UP held and the stick at (0.3, -0.5), horizontal reads 0.3 from the
  // stick and vertical reads 1 from the key.
  const Case cases[] = {
      {{}, 0, 0, false, 0, 0},
      {{Key::RIGHT}, 0, 0, false, 1, 0},
      {{Key::A}, 0, 0, false, -1, 0},
      {{Key::LEFT, Key::RIGHT}, 0, 0, false, 0, 0},
      {{Key::W}, 0, 0, false, 0, 1},
      {{Key::DOWN}, 0, 0, false, 0, -1},
      {{}, 0.5f, -0.25f, true, 0.5f, -0.25f},
      {{Key::UP}, 0.3f, -0.5f, true, 0.3f, 1},  // the stronger source wins
      {{}, 0.5f, 0.5f, false, 0, 0},            // a stick without a pad reads nothing
  };
  for (const auto& c : cases) {
    // Clears the keys, pad and stick of the previous row, which would otherwise carry over into
    // this one.
    Input::ResetAll();
    for (Key k : c.keys) Input::SimulateKey(k, true);
    Input::SimulateGamepad(c.pad);
    Input::SimulateGamepadAxis(Input::PadAxis::LEFT_X, c.stickX);
    Input::SimulateGamepadAxis(Input::PadAxis::LEFT_Y, c.stickY);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
  }
  // An unknown axis name reads as zero and is not an error.
  EXPECT_EQ(Input::GetAxisRaw("NoSuchAxis"), 0);
}

TEST_F(InputTest, EasedAxisRisesAtThreeUnitsASecondAndSnapsOnReversal) {
  Input::SimulateKey(Key::RIGHT, true);
  Frame();
  // Three units a second over a frame of 0.02 s make 0.06.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.06f, 1e-4f);
  // Thirty more frames would bring 1.86, so the value must stop at 1.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Input::SimulateKey(Key::RIGHT, false);
  Input::SimulateKey(Key::LEFT, true);
  Frame();
  // Easing down from 1 would give 0.94 here; the snap to zero leaves a single step of 0.06 in the
  // new direction.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-4f) << "a reversal starts from zero";
}

TEST_F(InputTest, GamepadAndVirtualControls) {
  EXPECT_FALSE(Input::HasGamepad());
  Input::SimulateGamepad(true);
  // Values out of range are clamped: 2 reads as 1, and -1 on a trigger reads as 0.
  Input::SimulateGamepadAxis(Input::PadAxis::TRIGGER_RIGHT, 2.0f);
  Input::SimulateGamepadAxis(Input::PadAxis::TRIGGER_LEFT, -1.0f);
  Input::SimulateGamepadButton(Input::PadButton::BACK, true);
  Frame();
  EXPECT_TRUE(Input::HasGamepad());
  EXPECT_FLOAT_EQ(Input::GamepadAxis(Input::PadAxis::TRIGGER_RIGHT), 1.0f);
  EXPECT_FLOAT_EQ(Input::GamepadAxis(Input::PadAxis::TRIGGER_LEFT), 0.0f) << "triggers never go negative";
  EXPECT_TRUE(Input::GamepadButtonDown(Input::PadButton::BACK));
  // The pad's BACK button also counts as the back key.
  EXPECT_TRUE(Input::GetBackKeyDown());

  Input::SetVirtualAxis("LeftJoystick", {0.5f, 3.0f});
  // Each component is clamped by itself, so 3 becomes 1 and 0.5 stays. The value can be read
  // without a frame in between.
  EXPECT_EQ(Input::GetVirtualAxis("LeftJoystick"), Vector2(0.5f, 1.0f));
  EXPECT_EQ(Input::GetVirtualAxis("Unset"), Vector2(0));
  Input::SetVirtualButton("Brake", true);
  // The down edge of a virtual button needs a tick, just as that of a key does.
  Frame();
  EXPECT_TRUE(Input::GetVirtualButtonDown("Brake"));
  EXPECT_TRUE(Input::GetVirtualButton("Brake"));

  // The reset covers virtual controls and pad axes too, and it shows at once, without a tick.
  Input::ResetAll();
  EXPECT_EQ(Input::GetVirtualAxis("LeftJoystick"), Vector2(0));
  EXPECT_FALSE(Input::GetVirtualButton("Brake"));
  EXPECT_FLOAT_EQ(Input::GamepadAxis(Input::PadAxis::TRIGGER_RIGHT), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
  Input::SimulateTouch(3, {10, 20}, Input::TouchPhase::BEGAN);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // The argument is an index into the current touches, not the finger id, which is 3 here.
  EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::BEGAN);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::STATIONARY);
  Frame();
  Input::SimulateTouch(3, {15, 20}, Input::TouchPhase::MOVED);
  // The delta is measured from the place at the last frame, 15 - 10 = 5, and shows before the next
  // tick.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
  // Ending the touch changes its phase at once, and the phase has to survive the following tick so
  // that code polling once a frame can see it.
  Input::SimulateTouch(3, {15, 20}, Input::TouchPhase::ENDED);
  EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::ENDED);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1) << "the frame a touch ends in still reports it";
  EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::ENDED);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0) << "an ended touch is gone the frame after";
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads a blank touch";
}

TEST_F(InputTest, MouseButtonsAndText) {
  Input::SimulateMousePosition({100, 50});
  Input::SimulateMouseButton(Input::MouseButton::LEFT, true);
  Input::SimulateText("ab");
  Frame();
  EXPECT_EQ(Input::MousePosition(), Vector2(100, 50));
  EXPECT_TRUE(Input::GetMouseButtonDown(Input::MouseButton::LEFT));
  EXPECT_EQ(Input::InputString(), "ab");
  // The second frame clears the text but not the button, which is still held.
  Frame();
  EXPECT_EQ(Input::InputString(), "") << "typed text lasts one frame";
  EXPECT_TRUE(Input::GetMouseButton(Input::MouseButton::LEFT));
}

TEST(InputWithoutModule, ReadsNothingAndSimulateAddsTheModule) {
  Engine engine;
  EXPECT_FALSE(Input::GetKey(Key::UP));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(InputModule::Current(), nullptr);
  Input::SimulateKey(Key::UP, true);
  ASSERT_NE(InputModule::Current(), nullptr);
  engine.Tick(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(Key::UP));
  // NONE and COUNT stand for no key, so both read as not held even while UP is down.
  EXPECT_FALSE(Input::GetKey(Key::NONE));
  EXPECT_FALSE(Input::GetKey(Key::COUNT));
}

TEST(InputWithoutModule, ANewEngineDoesNotSeeTheModuleOfAnEarlierOne) {
  // Engines made one after another in the same place share an address.
  alignas(Engine) unsigned char place[sizeof(Engine)];
  // The engine in the middle has no module but sits at the address of one that had. A lookup that
  // remembered modules by engine address alone would find the earlier one.
  for (bool withModule : {true, false, true}) {
    auto* engine = new (place) Engine();
    if (withModule) Input::SimulateKey(Key::UP, true);
    EXPECT_EQ(InputModule::Current() != nullptr, withModule);
    EXPECT_EQ(Input::GetKey(Key::UP), withModule);
    // An object made with placement new has to be destroyed by hand; its memory is the local array
    // and is used again in the next round.
    engine->~Engine();
    EXPECT_EQ(InputModule::Current(), nullptr);
  }
}

TEST(InputWithoutEngine, EverythingIsSafe) {
  EXPECT_FALSE(Input::GetKeyDown(Key::A));
  Input::SimulateKey(Key::A, true);  // no engine: nothing to record into
  EXPECT_FALSE(Input::GetKey(Key::A));
  // Key names need no engine.
  EXPECT_STREQ(Input::KeyName(Key::F11), "F11");
}

}  // namespace
}  // namespace pv::test
