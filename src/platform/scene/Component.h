#pragma once
// Base of every behaviour attached to a GameObject.
//
// One frame of the engine runs in this order (see Engine::Tick):
//   1. completed scene loads become live: per object, parent before children, each component's
//      Awake then OnEnable;
//   2. Start for every live component that has not started (always before its first update);
//   3. fixed steps while the accumulator of scaled time holds one (0.02 s): FixedUpdate, one physics
//      step, then trigger and collision callbacks;
//   4. input is sampled; Update;
//   5. due Invoke timers, then resumed routines;
//   6. LateUpdate;
//   7. render, audio;
//   8. destroyed objects and components go, with OnDisable and OnDestroy.
// A component is live while it is enabled and its object is active in the hierarchy of a loaded
// scene. Awake runs once, the first time its object is active; OnEnable/OnDisable pair up with
// every change of liveness. Routines stop when the object is deactivated or the component is
// destroyed; Invoke timers end only with the component.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"

namespace pv {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Set by the engine when the component is attached; never null afterwards.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool IsEnabled() const { return enabledSelf; }
  // Enabling or disabling a component of an active object calls OnEnable/OnDisable at once.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started; }
  bool IsDestroyed() const { return destroyed; }
  // Registered type name, or "" for types that were never registered.
  const std::string& TypeName() const;
  // Reads empty once the component is gone (see Ref).
  Handle GetHandle() const { return handle; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics events, sent after each fixed step to the components of both objects.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // Whether this component's type overrides OnTriggerStay or OnCollisionStay: the physics skips
  // the others, as a pair that stays touching is reported every step.
  bool HearsTriggerStay() const { return (callbacks & TRIGGER_STAY) != 0; }
  bool HearsCollisionStay() const { return (callbacks & COLLISION_STAY) != 0; }

  // The window lost or regained focus, the application was paused or resumed.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

  // Calls fn after delay seconds of game time. The name lets CancelInvoke pick timers out.
  void Invoke(const std::string& name, std::function<void()> fn, float delay);
  // Calls fn after delay seconds and then every rate seconds of game time.
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Runs the routine at once up to its first wait; the engine resumes it afterwards.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;
  bool CompareTag(const std::string& tag) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentRegistry;

  enum CallbackBits : uint8_t {
    FIXED_UPDATE = 1,
    UPDATE = 2,
    LATE_UPDATE = 4,
    TRIGGER_STAY = 8,
    COLLISION_STAY = 16
  };

  bool enabledSelf = true;
  bool awoken = false;
  bool live = false;  // OnEnable has been called and OnDisable not since
  bool started = false;
  bool destroyed = false;  // Destroy was called; goes at the end of the frame
  bool startQueued = false;
  uint8_t callbacks = 0;
  const std::string* typeName = nullptr;
  Handle handle;
};

}  // namespace pv
