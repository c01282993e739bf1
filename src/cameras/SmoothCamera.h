#pragma once
// The follow camera of the character on foot: it stands `distance` from the target along its view
// and trails it like a leash (each frame it turns to look at the target from where it stood, then
// steps back to `distance`). Dragging on the on-foot touch pad turns it: right raises the yaw, up
// lowers the pitch, and the roll is always taken out. The character walks relative to its heading.
// It reads the pad through InputTouchpad's statics. Like the chase camera it stops in front of a
// solid collider between the target and itself. Its pitch stays within MIN_PITCH..MAX_PITCH, so
// neither a long drag nor walking towards it turns the view over the character's head.
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class SmoothCamera : public Component {
 public:
  // Degrees of turn per pixel of touch-pad movement.
  static constexpr float inputSensitivity = 0.05f;
  // A full right-stick deflection turns it like a finger moving this many pixels a second.
  static constexpr float STICK_PIXELS_PER_SECOND = 1800;
  // Degrees of pitch it keeps to: at most this far up, and this far down.
  static constexpr float MIN_PITCH = -20;
  static constexpr float MAX_PITCH = 70;

  Ref<GameObject> target;    // the followed object (the character on foot)
  float distance = 10;       // m from the target; |offset| + 2 from the first frame with a target
  Vector3 offset{0};         // m; its length sets the distance
  bool useOcclusion = true;  // stop in front of walls between the target and the camera
  LayerMask occlusionLayerMask = Physics::DEFAULT_RAYCAST_LAYERS;
  // Height above the target's origin (m) from which the view is tested for walls.
  static constexpr float FOCUS_HEIGHT = 1.0f;

  void LateUpdate() override;
  bool IsInitialized() const { return initialized; }

 private:
  void Initialize();
  // A pitch in degrees (-180..180, down positive) held within MIN_PITCH..MAX_PITCH.
  static float ClampPitch(float degrees);
  // This frame's mouse drag (right button) and right-stick turn, in touch-pad pixels.
  Vector2 LookInput();
  Vector2 lastMouse{0};
  bool mouseHeld = false;

  float xAxis = 0;  // degrees, this frame's yaw step
  float yAxis = 0;  // degrees, this frame's pitch step
  Vector3 _targetPosition{0};
  bool initialized = false;
};

}  // namespace pv
