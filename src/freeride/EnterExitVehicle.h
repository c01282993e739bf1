#pragma once
// The car's side of getting in and out in free ride: in, the character rides hidden inside the car,
// the engine starts and the chase camera takes over; out, the character stands at the car's
// get-out spot (upright, whatever the car's attitude), the engine stops and the follow camera is
// back. Outside free ride the component removes itself.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class EnterExitPlayer;
class KVR_Camera;
class SmoothCamera;

class EnterExitVehicle : public Component {
 public:
  static constexpr const char* GET_OUT_POSITION = "GetOutPosition";

  Ref<KVR_Camera> KVRCamera;       // the chase camera
  Ref<SmoothCamera> TPSCamera;     // the on-foot follow camera
  Ref<GameObject> getOutPosition;  // where the character is put down; the child GetOutPosition when not set
  Ref<EnterExitPlayer> character;  // the character while it sits in the car

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetIn(EnterExitPlayer* who);
  void GetOut();
  void OnKVRCameraChange(bool status);
  // The cameras arrive from the game controller after Start; this wires the chase camera's callback.
  void SetCameras(KVR_Camera* chase, SmoothCamera* follow);

 private:
  bool wired = false;
  uint64_t enteredFrame = 0;
};

}  // namespace pv
