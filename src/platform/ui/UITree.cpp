/*
 * Walks the outermost screen canvases depth first and hands each element to the callback before
 * its children. Rectangles travel down in canvas pixels and are multiplied by the canvas scale
 * only when handed out, while alpha and the pointer flags travel down in the UIElement. The screen
 * size is shared by the whole file, so a new size shows at the next walk.
 */
#include "platform/ui/UITree.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace pv {

namespace {
Vector2 screenSize{1280, 720};

// Takes `e` by value, so what one child's groups change never reaches its siblings.
void Visit(GameObject& o, UIElement e, Vector4 parentCanvasRect,
           const std::function<void(const UIElement&)>& fn);

// Folds the object's canvas groups into `e`, hands it to `fn`, then visits the children inside
// `rect` (canvas pixels).
void VisitWithChildren(GameObject& o, UIElement& e, Vector4 rect,
                       const std::function<void(const UIElement&)>& fn) {
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->IsEnabled()) continue;
    // Drops only what came from above; this group's own values still apply below. With 0.5
    // inherited and 0.8 here, alpha becomes 0.8 instead of 0.4.
    if (g->ignoreParentGroups) e.alpha = 1, e.interactable = true, e.blocksRaycasts = true;
    e.alpha *= g->Alpha();
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  e.object = &o;
  e.rect = rect * e.scale;
  // Stored before the callback runs; VirtualJoystick::Follow steers by this rectangle.
  if (auto* rt = o.GetComponent<RectTransform>()) rt->screenRect = e.rect;
  fn(e);
  Transform* t = o.transform;
  for (int i = 0, n = t->ChildCount(); i < n; ++i) Visit(*t->GetChild(i)->gameObject, e, rect, fn);
}

void Visit(GameObject& o, UIElement e, Vector4 parentCanvasRect,
           const std::function<void(const UIElement&)>& fn) {
  if (!o.ActiveInHierarchy()) return;
  Vector4 rect = parentCanvasRect;  // canvas pixels
  if (auto* rt = o.GetComponent<RectTransform>()) {
    // RectIn sees only the parent's size, so the parent's corner is added afterwards: x 20 inside
    // a parent at 100 becomes 120.
    Vector4 r = rt->RectIn({parentCanvasRect.z, parentCanvasRect.w});
    rect = {parentCanvasRect.x + r.x, parentCanvasRect.y + r.y, r.z, r.w};
  }
  VisitWithChildren(o, e, rect, fn);
}
}  // namespace

void UITree::SetScreenSize(Vector2 size) {
  // At least one pixel each way, so a zero or negative size never reaches ScaleFactor.
  screenSize = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}
Vector2 UITree::ScreenSize() {
  return screenSize;
}

void UITree::Walk(const std::function<void(const UIElement&)>& visit) {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::All()) {
    if (c->renderMode == Canvas::RenderMode::WORLD_SPACE || !c->IsActiveAndEnabled()) continue;
    // A canvas inside another is laid out as part of the outer one.
    Transform* p = c->transform->Parent();
    bool nested = false;
    // Any Canvas on an ancestor counts, even a disabled one.
    for (; p && !nested; p = p->Parent()) nested = p->gameObject->GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  // Stable, so canvases of equal sortingOrder keep their order from Canvas::All().
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : roots) {
    UIElement e;
    e.canvas = c;
    e.scale = c->ScaleFactor(screenSize);
    Vector4 full{0, 0, screenSize.x / e.scale, screenSize.y / e.scale};
    // The canvas itself always covers the screen; its RectTransform, if any, is not used.
    VisitWithChildren(*c->gameObject, e, full, visit);
  }
}

}  // namespace pv
