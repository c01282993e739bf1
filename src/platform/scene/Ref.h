#pragma once
// A reference held by a component to a GameObject, a Transform or a component: a checked handle
// that reads null once its target is destroyed, instead of dangling. It stands where a raw pointer
// would (assign a pointer, test it, call through it); scene files and templates give it as a path,
// and Instantiate maps it into the copy like a pointer.
#include <cstddef>
#include <type_traits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace pv {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle(HandleOf(target)) {}

  // The target, or null when none was set or it has been destroyed since.
  T* Get() const {
    void* thing = HandleTable::Resolve(handle);
    if constexpr (std::is_same_v<T, GameObject>) {
      return static_cast<GameObject*>(thing);
    } else if constexpr (std::is_same_v<T, Transform>) {
      return thing ? static_cast<GameObject*>(thing)->transform : nullptr;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref holds objects, transforms and components");
      return static_cast<T*>(static_cast<Component*>(thing));
    }
  }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  Handle GetHandle() const { return handle; }

 private:
  static Handle HandleOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_same_v<T, GameObject>) {
      return target->GetHandle();
    } else if constexpr (std::is_same_v<T, Transform>) {
      return target->gameObject->GetHandle();
    } else {
      return static_cast<const Component*>(target)->GetHandle();
    }
  }
  Handle handle;
};

}  // namespace pv
