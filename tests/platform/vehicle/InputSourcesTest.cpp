// The player's input sources reach the car only through the controller's one input seam.
#include <cmath>
#include <nlohmann/json.hpp>

#include "CarFixture.h"
#include "platform/input/Input.h"
#include "platform/vehicle/InputTrack.h"
#include "platform/vehicle/KVR_Dashboard.h"
#include "platform/vehicle/KVR_SteeringWheel.h"
#include "platform/vehicle/KVR_UIController.h"

namespace pv::test {
namespace {

class PlayerInput : public CarFixture {
 protected:
  // Does not use Drive(), which would set the fixture's `input` as the source, and then keys,
  // gamepad and dashboard would not be read.
  void SetUp() override {
    CarFixture::SetUp();
    car->StartEngine();
    car->canControl = true;  // the player's own input: no source set
  }
  KVR_UIController* Button(const char* name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<KVR_UIController>();
  }
  // Builds a dashboard by hand. It is never passed to the car: the tests check that its controls
  // reach the controller anyway.
  KVR_Dashboard* MakeDashboard() {
    GameObject* ui = GameObject::Create("Dashboard");
    auto* d = ui->AddComponent<KVR_Dashboard>();
    d->gasPedal = Button("Gas", ui->transform);
    d->brakePedal = Button("Brake", ui->transform);
    d->leftArrow = Button("Left", ui->transform);
    d->rightArrow = Button("Right", ui->transform);
    d->handbrakeButton = Button("Handbrake", ui->transform);
    d->steeringWheel = GameObject::Create("Wheel", ui->transform)->AddComponent<KVR_SteeringWheel>();
    return d;
  }
};

TEST_F(PlayerInput, KeyboardDrivesSteersAndChangesGear) {
  Input::SimulateKey(Input::Key::UP, true);
  Input::SimulateKey(Input::Key::D, true);
  Steps(50);
  EXPECT_EQ(car->throttleInput, 1.0f);
  EXPECT_EQ(car->steerInput, 1.0f);
  EXPECT_GT(car->speed, 5.0f);
  Input::SimulateKey(Input::Key::UP, false);
  Input::SimulateKey(Input::Key::D, false);
  // The throttle and steering keys are released first, so steering must return to 0 while the
  // brake and handbrake go to full.
  Input::SimulateKey(Input::Key::DOWN, true);
  Input::SimulateKey(Input::Key::SPACE, true);
  Steps(100);
  EXPECT_EQ(car->brakeInput, 1.0f);
  EXPECT_EQ(car->handbrakeInput, 1.0f);
  EXPECT_EQ(car->steerInput, 0.0f);
  EXPECT_LT(car->speed, 0.5f);
  // One press of the reverse key is one request, however frames and steps fall.
  Input::SimulateKey(Input::Key::R, true);
  // The key is down for one step only. The car has been braked to rest, so the gearbox can accept
  // reverse.
  Steps(1);
  Input::SimulateKey(Input::Key::R, false);
  Steps(2);
  EXPECT_EQ(car->direction, -1);
}

TEST_F(PlayerInput, KeysAreIgnoredWithoutControl) {
  car->canControl = false;
  Input::SimulateKey(Input::Key::UP, true);
  // Both a pedal and a gear request are held, since either could slip past the check for control.
  Input::SimulateKey(Input::Key::R, true);
  Steps(100);
  EXPECT_EQ(car->throttleInput, 0.0f);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_EQ(car->direction, 1);
}

TEST_F(PlayerInput, GamepadTriggersAndStick) {
  Input::SimulateGamepad(true);
  Input::SimulateGamepadAxis(Input::PadAxis::TRIGGER_RIGHT, 0.6f);
  Input::SimulateGamepadAxis(Input::PadAxis::LEFT_X, -0.5f);
  Steps(5);
  EXPECT_NEAR(car->throttleInput, 0.6f, 1e-4f);
  // The stick has a wider tolerance than the trigger, 0.05 against 0.0001, which leaves room for a
  // small dead zone.
  EXPECT_NEAR(car->steerInput, -0.5f, 0.05f);
}

// Dashboard arrow buttons ramp: rise by 2 a second while held, fall by 2.3 after release.
TEST_F(PlayerInput, ArrowButtonsRampUpAndDown) {
  KVR_Dashboard* d = MakeDashboard();
  d->rightArrow->OnPointerDown();
  d->gasPedal->OnPointerDown();
  Steps(10);  // 0.2 s
  EXPECT_NEAR(d->rightArrow->input, 0.4f, 1e-4f);
  // Another 0.4 s would add 0.8 to the 0.4 reached so far; the value stops at 1.
  Steps(20);
  EXPECT_EQ(d->rightArrow->input, 1.0f);
  EXPECT_EQ(car->steerInput, 1.0f);
  EXPECT_EQ(car->throttleInput, 1.0f);
  d->rightArrow->OnPointerUp();
  Steps(10);
  EXPECT_NEAR(d->rightArrow->input, 1.0f - 0.46f, 1e-4f);
  // 0.6 s at 2.3 a second is 1.38, more than the 0.54 left, so the button ends at exactly 0 and
  // not below.
  Steps(30);
  EXPECT_EQ(car->steerInput, 0.0f);
}

TEST_F(PlayerInput, SteeringModeFromTheSettingsPicksTheControl) {
  KVR_Dashboard* d = MakeDashboard();
  KVR_Settings& s = KVR_Settings::Instance();
  d->steeringWheel->readPointer = false;
  // Half of the wheel's maximum of 270, hence the steer of 0.5 expected below. readPointer is off
  // so that the mouse does not interfere, and pressed keeps the wheel from turning back during the
  // steps.
  d->steeringWheel->angle = 135;
  d->steeringWheel->pressed = true;
  d->steeringWheel->OnDrag(d->steeringWheel->center + Vector2(0, 100));  // no turn: straight up

  struct Case {
    const char* name;
    bool tilt, wheel, joystick;
    float steer;
  } cases[] = {
      {"arrows", false, false, false, 0.0f},
      {"joystick", false, false, true, -0.5f},
      {"tilt", true, false, false, 0.4f * s.accelerometerSensitivity},
      {"steering wheel", false, true, false, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.useAccelerometerForSteering = c.tilt;
    s.useSteeringWheelForSteering = c.wheel;
    s.useJoystickForSteering = c.joystick;
    // Joystick and tilt are both fed in every case and the wheel stays turned, each with its own
    // value, so reading the wrong control gives a wrong number.
    Input::SetVirtualAxis("LeftJoystick", Vector2(-0.5f, 0.8f));
    Input::SetVirtualAxis("Accelerometer", Vector2(0.4f, 0));
    Steps(2);
    EXPECT_NEAR(car->steerInput, c.steer, 1e-4f);
  }
}

TEST_F(PlayerInput, SteeringWheelFollowsADragAndReturnsWhenLetGo) {
  GameObject* ui = GameObject::Create("Wheel");
  auto* w = ui->AddComponent<KVR_SteeringWheel>();
  w->readPointer = false;
  Vector2 c = w->center;
  ASSERT_FALSE(w->OnPointerDown(c + Vector2(w->radius + 1, 0))) << "outside the wheel";
  // Taking hold at the top only sets where the drag starts from; the angle changes with the drags
  // that follow.
  ASSERT_TRUE(w->OnPointerDown(c + Vector2(0, 100)));
  // A quarter turn clockwise, then a half turn more: clamped at the maximum of 270.
  w->OnDrag(c + Vector2(100, 0));
  EXPECT_NEAR(w->angle, 90.0f, 1e-3f);
  EXPECT_NEAR(w->input, 90.0f / 270.0f, 1e-4f);
  // Four quarter turns by way of the bottom, the left, the top and the right again would take 90
  // to 450 degrees, but the angle stops at 270.
  w->OnDrag(c + Vector2(0, -100));
  w->OnDrag(c + Vector2(-100, 0));
  w->OnDrag(c + Vector2(0, 100));
  w->OnDrag(c + Vector2(100, 0));
  EXPECT_NEAR(w->angle, 270.0f, 1e-3f);
  w->OnPointerUp();
  Steps(10);  // 0.2 s at 400 degrees a second
  // 0.2 s at 400 degrees a second takes off 80: 270 - 80 = 190.
  EXPECT_NEAR(w->angle, 190.0f, 0.5f);
  // 1 s could cover 400 degrees with only 190 left, so the wheel must stop at exactly 0 without
  // swinging past it.
  Steps(50);
  EXPECT_EQ(w->angle, 0.0f);
}

TEST_F(PlayerInput, SteeringWheelReadsTheMouse) {
  GameObject* ui = GameObject::Create("Wheel");
  auto* w = ui->AddComponent<KVR_SteeringWheel>();
  // readPointer keeps its default here, so the wheel follows the mouse by itself during a step.
  // The pointer is put on the wheel before the button goes down, because a press outside it does
  // not take hold.
  Input::SimulateMousePosition(w->center + Vector2(0, 100));
  Input::SimulateMouseButton(Input::MouseButton::LEFT, true);
  Steps(1);
  EXPECT_TRUE(w->pressed);
  Input::SimulateMousePosition(w->center + Vector2(-100, 0));
  Steps(1);
  // From the top to the left is a quarter turn anticlockwise, which counts as negative.
  EXPECT_NEAR(w->angle, -90.0f, 1e-3f);
  Input::SimulateMouseButton(Input::MouseButton::LEFT, false);
  Steps(1);
  EXPECT_FALSE(w->pressed);
}

// A recorded drive played back on a fresh car retraces the drive.
TEST(InputTrackDrive, PlaybackRetracesTheRecordedDrive) {
  // Drives a new car for 600 steps, 12 s, from the given source and returns its final state hash
  // and position.
  auto drive = [](CarInputSource& source) {
    CarWorld w;
    w.DriveFrom(source);
    w.engine.RunFrames(600, Time::FIXED_DELTA_TIME);
    return std::make_pair(w.car->StateHash(), w.root->transform->Position());
  };
  // Uses its own count of Read calls as the clock, so it relies on one call per step: throttle for
  // steps 0 to 299, steering for 151 to 249, brake from 300 on.
  struct Scripted : CarInputSource {
    int step = 0;
    void Read(CarInput& out, float) override {
      out = CarInput{};
      out.throttle = step < 300 ? 0.7f : 0.0f;
      out.steering = step > 150 && step < 250 ? 0.6f : 0.0f;
      out.brake = step >= 300 ? 0.5f : 0.0f;
      ++step;
    }
  } scripted;
  InputTrack track;
  // Sits between the script and the car: it hands on the script's input and adds each step to the
  // track.
  InputRecorder recorder(scripted, track);
  auto original = drive(recorder);
  ASSERT_EQ(track.steps.size(), 600u);
  EXPECT_GT(glm::length(original.second), 20.0f);

  InputTrack loaded;
  // Goes through JSON text and back. The values have to survive that exactly, or the state hashes
  // below would differ.
  ASSERT_TRUE(loaded.FromJson(nlohmann::json::parse(track.ToJson().dump())));
  auto replay = drive(loaded);
  EXPECT_EQ(replay.first, original.first);
  EXPECT_TRUE(loaded.Finished());
}

TEST(InputTrackFile, RejectsMalformedTracks) {
  InputTrack t;
  // Four ways to be wrong: not an array, a row of four numbers instead of five, text in place of a
  // number, and a fraction in the fifth place.
  for (const char* text : {"{}", "[[1,0,0,0]]", "[[\"a\",0,0,0,0]]", "[[0,0,0,0,0.5]]"}) {
    SCOPED_TRACE(text);
    // Old steps are put in first, because a failed load must also empty the track and not leave
    // the previous drive in it.
    t.steps.resize(3);
    EXPECT_FALSE(t.FromJson(nlohmann::json::parse(text)));
    EXPECT_TRUE(t.steps.empty());
  }
  // The first number, 2, is cut to a throttle of 1 and the third, -3, to a steering of -1. The
  // fifth, 9, holds the gear requests and gives both gearUp and reverse.
  ASSERT_TRUE(t.FromJson(nlohmann::json::parse("[[2,0,-3,0,9]]")));
  EXPECT_EQ(t.steps[0].throttle, 1.0f) << "values clamped";
  EXPECT_EQ(t.steps[0].steering, -1.0f);
  EXPECT_TRUE(t.steps[0].gearUp);
  EXPECT_TRUE(t.steps[0].reverse);
  // Past its end a track holds the car.
  CarInput out;
  // This read uses up the only step; the next one is past the end and must give full brake and no
  // throttle.
  t.Read(out, 0.02f);
  t.Read(out, 0.02f);
  EXPECT_EQ(out.brake, 1.0f);
  EXPECT_EQ(out.throttle, 0.0f);
}

}  // namespace
}  // namespace pv::test
