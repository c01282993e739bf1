/*
 * Keeps a component's enabled flag in step with its OnEnable and OnDisable calls, and passes
 * timers and coroutines to the current engine with the component as their owner. The handle is
 * allocated in the constructor and released in the destructor. Timers and coroutines go through
 * Engine::Current(), so an engine must be current when they are used.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace pv {

Component::Component() : handle(HandleTable::Allocate(this)) {}

Component::~Component() {
  HandleTable::Release(handle);
}

void Component::SetEnabled(bool enabled) {
  if (enabledSelf == enabled) return;
  enabledSelf = enabled;
  // On an inactive object only the flag changes here and no callback runs.
  if (!gameObject || !gameObject->ActiveInHierarchy() || destroyed) return;
  if (enabled) {
    // Awake first when a sibling's Awake enables this one before its own turn came.
    gameObject->Wake(this);
  } else if (live) {
    // Cleared first, so IsActiveAndEnabled already reads false inside OnDisable.
    live = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return live && !destroyed;
}

const std::string& Component::TypeName() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unknown;
  return typeName ? *typeName : unknown;
}

bool Component::CompareTag(const std::string& tag) const {
  return gameObject && gameObject->tag == tag;
}

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  Engine::Current()->GetTimers().Add(this, name, std::move(fn), delay, 0);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
  // Invoke passes an interval of 0 for a single call, so a rate of 0 or less becomes one fixed
  // step to keep the timer repeating.
  Engine::Current()->GetTimers().Add(this, name, std::move(fn), delay,
                                     rate > 0 ? rate : Time::FIXED_DELTA_TIME);
}

void Component::CancelInvoke() {
  Engine::Current()->GetTimers().Cancel(this, "");
}
void Component::CancelInvoke(const std::string& name) {
  // An empty name cancels nothing here; ending all of the component's timers is left to the
  // overload without a name.
  if (!name.empty()) Engine::Current()->GetTimers().Cancel(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
  return Engine::Current()->GetTimers().Has(this, name);
}
bool Component::IsInvoking() const {
  return Engine::Current()->GetTimers().Has(this, "");
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Like timers, a routine needs a live owner; one started on an inactive object never runs.
  if (destroyed || !gameObject || !gameObject->ActiveInHierarchy()) return {};
  return Engine::Current()->Routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
  Engine::Current()->Routines().Stop(handle);
}
void Component::StopAllCoroutines() {
  Engine::Current()->Routines().StopAll(this);
}

}  // namespace pv
