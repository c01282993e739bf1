/*
 * Builds the shared pieces of the menu scenes by calling the HUDWidgets helpers and then attaching
 * the component that gives a piece its behaviour. Panels, titles and buttons hang from a parent
 * the caller supplies, such as the canvas that Screen returns. Close and the localized Action both
 * end in the Action overload that takes caption text, and add one component to its result.
 */
#include "menus/MenuWidgets.h"

#include "core/hud/HUDBuilder.h"
#include "core/hud/HUDWidgets.h"
#include "core/hud/UILoading.h"
#include "core/hud/UIMessage.h"
#include "localization/TextLocalizator.h"
#include "menus/SlideIn.h"
#include "menus/UIClose.h"
#include "menus/UIToggleButton.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

using W = HUDWidgets;

const Color MenuWidgets::BACKGROUND{0.10f, 0.16f, 0.26f, 1};
const Color MenuWidgets::PANEL{0.05f, 0.07f, 0.11f, 0.94f};
const Color MenuWidgets::GREEN{0.16f, 0.62f, 0.32f, 0.96f};

// With `solidBackground` false no camera object is made here. The loading overlay and the notices
// are scene objects of their own, not children of the returned canvas.
GameObject* MenuWidgets::Screen(Scene& scene, bool solidBackground) {
  if (solidBackground) {
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SOLID_COLOR;
    camera->backgroundColor = BACKGROUND;
  }
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  W::Fill("Root", canvas);
  HUDBuilder::BuildLoading(*scene.CreateObject("Loading")->AddComponent<UILoading>());
  HUDBuilder::BuildNotices(*scene.CreateObject("Notices")->AddComponent<UIMessage>());
  return canvas;
}

// Returns the box, while `shown` goes to the cover around it. Code that shows or hides the whole
// panel has to switch the cover, which is the box's parent.
GameObject* MenuWidgets::Panel(const std::string& name, GameObject* parent, Vector2 size, bool shown) {
  GameObject* cover = W::Fill(name, parent, 0, shown);
  cover->AddComponent<Image>()->color = {0, 0, 0, 0.55f};  // keeps clicks off what lies below
  GameObject* box = W::Place("Box", cover, {0.5f, 0.5f}, {0, 0}, size);
  W::Frame(box, PANEL);
  auto* slide = box->AddComponent<SlideIn>();
  slide->startPosition = {0, -120};
  return box;
}

Button* MenuWidgets::Close(GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                           GameObject* panel) {
  // The null handler means Action adds no listener. UIClose adds its own, and finds the Button
  // because it sits on the same object.
  Button* b =
      Action("Close", parent, anchor, offset, size, LANG::Key::CLOSE, nullptr, {0.35f, 0.35f, 0.4f, 0.96f});
  b->gameObject->AddComponent<UIClose>()->panel = panel;
  return b;
}

// The default y of -40 becomes an offset of -10 from the top-centre anchor.
Text* MenuWidgets::Title(GameObject* parent, LANG::Key key, float y, int size) {
  return W::Localized(W::Place("Title", parent, {0.5f, 1}, {0, y + 30}, {1000, 70}), key, size);
}

Button* MenuWidgets::Action(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                            Vector2 size, LANG::Key key, std::function<void()> onClick, const Color& color) {
  // Passing a std::string picks the caption overload, so this does not call itself.
  Button* b = Action(name, parent, anchor, offset, size, std::string(), std::move(onClick), color);
  W::CaptionOf(b)->gameObject->AddComponent<TextLocalizator>()->stringId = key;
  return b;
}

Button* MenuWidgets::Action(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                            Vector2 size, const std::string& caption, std::function<void()> onClick,
                            const Color& color) {
  // The font size follows the height, rounded down: a button 60 high gets 60 * 0.42 = 25.2, so 25.
  Button* b =
      W::IconButton(name, parent, anchor, offset, size, caption, static_cast<int>(size.y * 0.42f), color);
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

UIToggleButton* MenuWidgets::Toggle(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size,
                                    const std::string& caption) {
  GameObject* o = W::Place(name, parent, {0.5f, 0.5f}, offset, size);
  GameObject* off = W::Fill("Off", o);
  W::Frame(off, {0.25f, 0.28f, 0.34f, 0.95f});
  GameObject* on = W::Fill("On", o, 0, false);
  W::Frame(on, GREEN);
  W::Label(W::Fill("Caption", o, 6), caption, static_cast<int>(size.y * 0.38f));
  auto* t = o->AddComponent<UIToggleButton>();
  t->button = o->AddComponent<Button>();
  t->on = on;
  t->off = off;
  // Bind does nothing while `button` is unset, so it has to follow the assignment.
  t->Bind();
  return t;
}

}  // namespace pv
