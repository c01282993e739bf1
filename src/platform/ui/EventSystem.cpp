/*
 * Turns mouse, touch, keyboard and gamepad input into presses, drags and focus moves on the
 * widgets shown. Process drives it: stale focus and presses are dropped first, then pointers are
 * handled, then typing or navigation. A pointer finds its widget through Raycast and is remembered
 * in `pressed` under its id until it is released, while keys and pad work on `focused`. Collect
 * supplies the widgets that can be used at the moment, and both ways lead to Click, which acts by
 * the kind of widget.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITree.h"

namespace pv {

namespace {
using K = Input::Key;
using P = Input::PadButton;

Vector2 Centre(const Vector4& r) {
  return {r.x + r.z / 2, r.y + r.w / 2};
}

void SlideTo(Slider& s, Vector2 position, const Vector4& rect) {
  // For a slider at x 100 and 200 wide, a position of 150 gives 0.25. Positions beyond the ends
  // are clamped, and a rect without width changes nothing.
  if (rect.z > 0) s.SetNormalizedValue(math::Clamp01((position.x - rect.x) / rect.z));
}

// The selectable or pointer handler that hears a press on this object.
void HandlerOf(GameObject* o, Selectable*& selectable, PointerHandler*& handler, GameObject*& owner) {
  // Climbs to the nearest object with an enabled selectable or handler, so that a press on a
  // button's label reaches the button. One object may supply both.
  for (Transform* t = o->transform; t; t = t->Parent()) {
    for (const auto& c : t->gameObject->Components()) {
      if (!c->IsEnabled()) continue;
      if (!selectable)
        if (auto* s = dynamic_cast<Selectable*>(c.get())) selectable = s, owner = t->gameObject;
      if (!handler)
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
          handler = h, owner = owner ? owner : t->gameObject;
    }
    if (selectable || handler) return;
  }
}
}  // namespace

EventSystem* EventSystem::Current() {
  Engine* e = Engine::Current();
  // Null when no engine is running, so callers must check.
  return e ? e->GetModule<EventSystem>() : nullptr;
}

std::vector<EventSystem::Target> EventSystem::Collect() {
  std::vector<Target> out;
  UITree::Walk([&](const UIElement& e) {
    if (!e.interactable) return;
    for (const auto& c : e.object->Components()) {
      if (!c->IsEnabled()) continue;
      auto* s = dynamic_cast<Selectable*>(c.get());
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      // A selectable that cannot be used is dropped, but a component that is also a pointer
      // handler stays in the list as a handler alone.
      if (s && !s->IsInteractable()) s = nullptr;
      if (s || h) out.push_back({s, h, e.rect, s && s->navigable});
    }
  });
  return out;
}

PointerHandler* EventSystem::Press::Handler() const {
  // The press refers to the handler as a component, so it is cast back here; if that component is
  // gone, the result is null.
  return dynamic_cast<PointerHandler*>(handler.Get());
}

void EventSystem::Validate(const std::vector<Target>& live) {
  // A destroyed widget's handle reads null, so it matches nothing shown.
  auto has = [&](Selectable* s, PointerHandler* h) {
    // Either match is enough: a press survives while its selectable or its handler is still among
    // the live targets.
    return std::any_of(live.begin(), live.end(),
                       [&](const Target& t) { return (s && t.selectable == s) || (h && t.handler == h); });
  };
  // The focus is dropped as soon as its widget can no longer be used, so keys do not act on
  // something hidden.
  if (focused && !has(focused, nullptr)) focused = nullptr;
  for (auto it = pressed.begin(); it != pressed.end();)
    if (!has(it->second.selectable, it->second.Handler()))
      it = pressed.erase(it);  // its object went or was hidden mid-press: the press is lost
    else
      ++it;
}

std::optional<EventSystem::Hit> EventSystem::Raycast(Vector2 position) {
  GameObject* top = nullptr;
  // Each match replaces the one before, so of all raycast targets under the position the last one
  // walked wins.
  UITree::Walk([&](const UIElement& e) {
    if (!e.blocksRaycasts || !UITree::Contains(e.rect, position)) return;
    for (const auto& c : e.object->Components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsEnabled() && g->raycastTarget) top = e.object;
  });
  if (!top) return std::nullopt;
  Hit hit;
  hit.object = top;
  GameObject* owner = nullptr;
  HandlerOf(top, hit.selectable, hit.handler, owner);
  // A graphic that nobody listens to still stops the press; nothing beneath it is tried.
  if (!hit.selectable && !hit.handler) return std::nullopt;
  if (hit.selectable && !hit.selectable->IsInteractable()) hit.selectable = nullptr;
  bool ok = false;
  for (const Target& t : Collect())  // also checks the owner's canvas groups let it be used
    if ((hit.selectable && t.selectable == hit.selectable) || (hit.handler && t.handler == hit.handler))
      hit.rect = t.rect, ok = true;
  // Also reached when the widget found is disabled and has no handler. A valid hit carries the
  // rect of the widget itself rather than of the graphic touched, since sliders measure positions
  // across their whole width.
  if (!ok) return std::nullopt;
  return hit;
}

bool EventSystem::Click(Selectable& s, Vector2 position, const Vector4& rect) {
  if (auto* b = dynamic_cast<Button*>(&s)) return b->Press();
  if (auto* t = dynamic_cast<Toggle*>(&s)) return t->Press();
  if (!s.IsInteractable()) return false;
  if (auto* d = dynamic_cast<Dropdown*>(&s)) {
    // A click on an open dropdown closes it. On a closed one without options Show returns null, so
    // the click counts as not handled.
    if (d->IsExpanded()) {
      d->Hide();
      return true;
    }
    return d->Show() != nullptr;
  }
  if (auto* sl = dynamic_cast<Slider*>(&s)) {
    SlideTo(*sl, position, rect);
    return true;
  }
  // Nothing happens to the field here; true only reports that the click was taken. Other
  // selectables give false.
  return dynamic_cast<InputField*>(&s) != nullptr;  // entry fields take the focus
}

void EventSystem::PointerDown(int id, Vector2 position) {
  auto hit = Raycast(position);
  if (!hit) return;
  // The rect is kept as it was at the press, and later moves of this pointer are measured against
  // it.
  pressed[id] = {hit->selectable, dynamic_cast<Component*>(hit->handler), hit->rect};
  if (hit->handler) hit->handler->OnPointerDown(position);
  if (auto* sl = dynamic_cast<Slider*>(hit->selectable)) SlideTo(*sl, position, hit->rect);
  // The keyboard focus follows a pointer only into entry fields (typing goes there).
  focused = dynamic_cast<InputField*>(hit->selectable) ? hit->selectable : nullptr;
}

void EventSystem::PointerMove(int id, Vector2 position) {
  auto it = pressed.find(id);
  // A pointer that went down beside all widgets has no entry, so its moves and its release do
  // nothing.
  if (it == pressed.end()) return;
  const Press& p = it->second;
  if (PointerHandler* h = p.Handler()) h->OnDrag(position);
  // A slider follows its pointer even outside its rect, until the release.
  if (auto* sl = dynamic_cast<Slider*>(p.selectable.Get())) SlideTo(*sl, position, p.rect);
}

void EventSystem::PointerUp(int id, Vector2 position) {
  auto it = pressed.find(id);
  if (it == pressed.end()) return;
  // Copied because the entry is erased before the handler is called; the release is then already
  // over, whatever the handler does.
  const Press p = it->second;
  pressed.erase(it);
  if (PointerHandler* h = p.Handler()) h->OnPointerUp(position);
  // Read again: the handler may have removed the widget.
  Selectable* s = p.selectable;
  // Sliders took their value on the press and the moves, so a release does not click them.
  if (!s || dynamic_cast<Slider*>(s)) return;
  auto now = Raycast(position);
  // Only a release over the widget that was pressed is a click; sliding off before letting go
  // calls it off.
  if (now && now->selectable == s) Click(*s, position, p.rect);
}

bool EventSystem::MoveFocus(Vector2 direction, bool inOrder) {
  std::vector<Target> live = Collect();
  std::vector<const Target*> nav;
  for (const Target& t : live)
    if (t.navigable) nav.push_back(&t);
  if (nav.empty()) return false;
  auto current =
      std::find_if(nav.begin(), nav.end(), [&](const Target* t) { return t->selectable == focused; });
  // Without a focused widget among the navigable ones, the first takes the focus, whatever the
  // direction.
  if (current == nav.end()) {
    focused = nav.front()->selectable;
    return true;
  }
  if (inOrder) {
    long n = static_cast<long>(nav.size());
    // Adding n keeps the remainder from going negative: one step back from 0 among 4 gives (0 - 1
    // + 4) % 4 = 3, so the order wraps round.
    long i = (current - nav.begin() + (direction.x >= 0 ? 1 : -1) + n) % n;
    focused = nav[static_cast<size_t>(i)]->selectable;
    return true;
  }
  // The nearest one whose centre lies within 60 degrees of the direction, nearer ones first and
  // straight ahead before sideways.
  Vector2 from = Centre((*current)->rect), dir = glm::normalize(direction);
  const Target* best = nullptr;
  float bestScore = 0;
  for (const Target* t : nav) {
    if (t == *current) continue;
    Vector2 d = Centre(t->rect) - from;
    float along = glm::dot(d, dir);
    float len = glm::length(d);
    // The cosine of 60 degrees is 0.5, so a smaller share of the distance along the direction
    // means a wider angle. A widget with the same centre has along = 0 and is left out too.
    if (along <= 0 || along < len * 0.5f) continue;
    // Sideways distance costs extra: a widget 100 away straight ahead scores 100, one 90 away with
    // 72 along the direction scores 90 + 18 * 2 = 126, so the first is chosen.
    float score = len + (len - along) * 2;
    if (!best || score < bestScore) best = t, bestScore = score;
  }
  if (!best) return false;
  focused = best->selectable;
  return true;
}

bool EventSystem::Submit() {
  std::vector<Target> live = Collect();
  Validate(live);
  // With nothing focused, submitting only puts the focus on the first navigable widget; it takes a
  // second submit to use it.
  if (!focused) return MoveFocus({1, 0}, true);
  for (const Target& t : live)
    if (t.selectable == focused) {
      if (auto* f = dynamic_cast<InputField*>(focused.Get())) {
        f->EndEdit();
        return true;
      }
      // A list opened from the keys goes on with the keys: the focus moves into it.
      if (auto* d = dynamic_cast<Dropdown*>(focused.Get()); d && !d->IsExpanded()) {
        Selectable* row = d->Show();
        if (row) focused = row;
        return row != nullptr;
      }
      // An open dropdown also comes here, and Click closes it.
      return Click(*focused, Centre(t.rect), t.rect);
    }
  return false;
}

bool EventSystem::Cancel() {
  Button* last = nullptr;
  // The last usable cancel button in walk order wins, so one call presses a single button.
  for (const Target& t : Collect())
    if (auto* b = dynamic_cast<Button*>(t.selectable); b && b->cancel) last = b;
  if (!last) return false;
  // The focus goes with what the button closes, unless the press put it somewhere.
  Selectable* before = focused;
  const bool done = last->Press();
  // Closing a dropdown's list, for example, moves the focus from a row back to the dropdown
  // through Hide, and that new focus is kept.
  if (focused == before) focused = nullptr;
  return done;
}

void EventSystem::Process() {
  // Comes before all input, so that nothing below acts on a widget that has gone since the last
  // call. With no press and no focus the tree walk is saved.
  if (!pressed.empty() || focused) Validate(Collect());
  // Mouse.
  Vector2 mouse = Input::MousePosition();
  // The mouse shares the press table with the touches, under the id -1. Down, move and up are
  // handled in this order, so a press and release within one frame still clicks.
  if (Input::GetMouseButtonDown(Input::MouseButton::LEFT)) PointerDown(-1, mouse);
  if (Input::GetMouseButton(Input::MouseButton::LEFT)) PointerMove(-1, mouse);
  if (Input::GetMouseButtonUp(Input::MouseButton::LEFT)) PointerUp(-1, mouse);
  // Touches.
  for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
    Input::Touch t = Input::GetTouch(i);
    switch (t.phase) {
      case Input::TouchPhase::BEGAN:
        PointerDown(t.fingerId, t.position);
        break;
      case Input::TouchPhase::ENDED:
      case Input::TouchPhase::CANCELED:
        PointerUp(t.fingerId, t.position);
        break;
      // Every other phase counts as a move, which does nothing unless that finger's press is on
      // record.
      default:
        PointerMove(t.fingerId, t.position);
        break;
    }
  }
  // Typing into a focused entry field.
  if (auto* field = dynamic_cast<InputField*>(focused.Get())) {
    if (!Input::InputString().empty()) field->Type(Input::InputString());
    if (Input::GetKeyDown(K::BACKSPACE)) field->Backspace();
    // Ends the edit and gives up the focus; the early return below keeps the same key press from
    // reaching Submit as well.
    if (Input::GetKeyDown(K::RETURN)) {
      field->EndEdit();
      focused = nullptr;
    }
    if (Input::GetBackKeyDown()) focused = nullptr;
    return;  // letters and arrows belong to the field while it is edited
  }
  // Keyboard and gamepad navigation.
  bool shift = Input::GetKey(K::LSHIFT) || Input::GetKey(K::RSHIFT);
  // Tab follows the order of the walk, in which only the sign of x matters; shift goes backwards.
  if (Input::GetKeyDown(K::TAB)) MoveFocus({shift ? -1.0f : 1.0f, 0}, true);
  struct Way {
    K key;
    P pad;
    Vector2 dir;
  };
  static constexpr Way WAYS[] = {{K::UP, P::DPAD_UP, {0, 1}},
                                 {K::DOWN, P::DPAD_DOWN, {0, -1}},
                                 {K::LEFT, P::DPAD_LEFT, {-1, 0}},
                                 {K::RIGHT, P::DPAD_RIGHT, {1, 0}}};
  for (const Way& w : WAYS) {
    bool pad = Input::GamepadButtonDown(w.pad);
    // The pad's direction buttons work without a focus and then pick the first widget, whereas
    // arrow keys need something focused.
    if (!pad && !(focused && Input::GetKeyDown(w.key))) continue;
    // Left and right move a focused slider by a tenth of its range instead of moving the focus; up
    // and down still leave it.
    if (auto* sl = dynamic_cast<Slider*>(focused.Get()); sl && w.dir.y == 0) {
      sl->SetNormalizedValue(sl->NormalizedValue() + w.dir.x * 0.1f);
      continue;
    }
    MoveFocus(w.dir);
  }
  // Comes after the moves, so a direction and a submit in the same frame act on the newly focused
  // widget.
  if (Input::GetKeyDown(K::RETURN) || Input::GamepadButtonDown(P::A)) Submit();
  if (Input::GetBackKeyDown() || Input::GamepadButtonDown(P::B)) Cancel();
}

}  // namespace pv
