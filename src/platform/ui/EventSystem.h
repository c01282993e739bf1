#pragma once
// Routes the player's input to the interface each frame, before Update:
// - mouse and touch: a press goes to the topmost graphic under the pointer that takes pointer
//   events; the selectable or pointer handler on it or above it hears the press, the drag and the
//   release, and a release over the same selectable clicks it (button, toggle, list, entry field;
//   a slider follows the pointer);
// - keyboard and gamepad: Tab, the d-pad or (once something has the focus) the arrow keys move the
//   focus between shown, navigable selectables; Enter or A presses the focused one (with nothing
//   focused it focuses the first); Escape, the back button or B presses the shown cancel button.
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace pv {

class GameObject;
class InputField;
class PointerHandler;

class EventSystem : public EngineModule {
 public:
  struct Hit {
    GameObject* object = nullptr;  // the graphic under the pointer
    Selectable* selectable = nullptr;
    PointerHandler* handler = nullptr;
    Vector4 rect{0};  // of the selectable (or the handler's object), screen pixels
  };

  // The module of the current engine, or null.
  static EventSystem* Current();

  void OnInput() override { Process(); }
  // One frame of routing from Input.
  void Process();

  // Pointer events by id (-1 the mouse, else a finger id), in screen pixels.
  void PointerDown(int id, Vector2 position);
  void PointerMove(int id, Vector2 position);
  void PointerUp(int id, Vector2 position);

  std::optional<Hit> Raycast(Vector2 position);

  Selectable* Focused() const { return focused; }
  void SetFocus(Selectable* s) { focused = s; }
  // Moves the focus to the nearest navigable selectable in a direction (or the next/previous in
  // drawing order for Tab: direction (±1, 0) with `inOrder`). False when there is none.
  bool MoveFocus(Vector2 direction, bool inOrder = false);
  // Presses the focused selectable; with none, focuses the first one.
  bool Submit();
  // Presses the last shown cancel button.
  bool Cancel();

  // What a click does to a selectable.
  static bool Click(Selectable& s, Vector2 position, const Vector4& rect);

 private:
  struct Target {
    Selectable* selectable;
    PointerHandler* handler;
    Vector4 rect;
    bool navigable;
  };
  // The shown selectables and handlers in drawing order; drops focus and presses whose object went.
  std::vector<Target> Collect();
  void Validate(const std::vector<Target>& live);

  // A press held across frames: checked handles, since the widget may go while the pointer is down.
  struct Press {
    Ref<Selectable> selectable;
    Ref<Component> handler;  // the component that is the PointerHandler
    Vector4 rect{0};
    PointerHandler* Handler() const;
  };
  std::map<int, Press> pressed;
  Ref<Selectable> focused;  // reads null once its widget is gone
};

}  // namespace pv
