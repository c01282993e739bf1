#pragma once
// Implemented by components that want the raw pointer (hold buttons, a steering wheel): the event
// system calls them for a press that starts on their object or a child of it, with the pointer in
// screen pixels (origin bottom-left), until that pointer is released.
#include "platform/math/Math.h"

namespace pv {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(Vector2 screen) {}
  virtual void OnDrag(Vector2 screen) {}
  virtual void OnPointerUp(Vector2 screen) {}
};

}  // namespace pv
