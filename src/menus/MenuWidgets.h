#pragma once
// The common parts of every menu screen, built in code: a camera, the screen canvas, the loading
// overlay and the notice banner; and the menu's buttons and panels, with one look.
#include <functional>
#include <string>

#include "localization/LANG.h"
#include "platform/math/Math.h"

namespace pv {

class Button;
class GameObject;
class Scene;
class Text;
class UIToggleButton;

class MenuWidgets {
 public:
  static const Color BACKGROUND;
  static const Color PANEL;
  static const Color GREEN;

  // Camera (solid background unless `clear` is false), canvas, overlay and notices; returns the canvas.
  static GameObject* Screen(Scene& scene, bool solidBackground = true);
  // A dark panel centred on the screen, hidden unless `shown`.
  static GameObject* Panel(const std::string& name, GameObject* parent, Vector2 size, bool shown = false);
  // A button that hides `panel`.
  static Button* Close(GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size, GameObject* panel);
  // A title line at the top of `parent`.
  static Text* Title(GameObject* parent, LANG::Key key, float y = -40, int size = 44);
  // A button with a localized caption, running `onClick`.
  static Button* Action(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                        Vector2 size, LANG::Key key, std::function<void()> onClick,
                        const Color& color = GREEN);
  // A button with a fixed caption.
  static Button* Action(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                        Vector2 size, const std::string& caption, std::function<void()> onClick,
                        const Color& color = GREEN);
  // A toggle button with a lit and a dim look and a caption.
  static UIToggleButton* Toggle(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size,
                                const std::string& caption);
};

}  // namespace pv
