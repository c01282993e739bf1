/*
 * Keeps the chosen index within the options and builds the open list anew each time it is shown.
 * Show creates a separate root canvas with a full-screen blocker button and a panel holding a
 * button for each option. A pressed row calls Hide and then SetValue, which updates the caption
 * and notifies listeners. Hide also runs when the dropdown is disabled or destroyed, so the list
 * does not outlive it.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"

namespace pv {

namespace {
const Color LIST_COLOR{0.08f, 0.1f, 0.14f, 0.97f};
const Color ROW_COLOR{0.16f, 0.2f, 0.28f, 1};
const Color CHOSEN_COLOR{0.22f, 0.42f, 0.72f, 1};
constexpr float GAP = 2;  // canvas pixels between rows

RectTransform* Placed(GameObject* o, Vector4 rect) {  // canvas pixels from the bottom-left corner
  auto* rt = o->AddComponent<RectTransform>();
  // With anchors and pivot all in the corner, x and y of the rect are the position and z and w the
  // size.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {rect.x, rect.y};
  rt->sizeDelta = {rect.z, rect.w};
  return rt;
}

// The canvas this element is laid out in: the outermost one above it.
Canvas* RootCanvas(Transform* t) {
  Canvas* root = nullptr;
  for (; t; t = t->Parent())
    if (auto* c = t->gameObject->GetComponent<Canvas>()) root = c;
  return root;
}
}  // namespace

int Dropdown::Constrain(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  int c = Constrain(index);
  bool changed = c != value;
  value = c;
  RefreshShownValue();
  // Listeners run last, when value and caption already agree. Choosing the current option again
  // refreshes the caption but notifies nobody.
  if (changed) onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value = Constrain(index);
  RefreshShownValue();
}

std::string Dropdown::SelectedText() const {
  if (options.empty()) return "";
  return options[static_cast<size_t>(Constrain(value))];
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // The index returns to 0 without notifying, as this does not go through SetValue.
  value = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (captionText) captionText->text = SelectedText();
}

void Dropdown::Awake() {
  // An index outside the options is brought into range here, also without notifying.
  value = Constrain(value);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::Hide() {
  if (GameObject* o = list) {
    // The keys that worked the list go back to the dropdown.
    EventSystem* events = EventSystem::Current();
    Selectable* focus = events ? events->Focused() : nullptr;
    // Climbs from the focused widget to see whether it lies inside the list; focus held elsewhere
    // is left alone.
    for (Transform* t = focus ? focus->transform : nullptr; t; t = t->Parent())
      if (t->gameObject == o) {
        events->SetFocus(this);
        break;
      }
    o->SetActive(false);  // gone from this frame on; destroyed at its end
    GameObject::Destroy(o);
  }
  list = nullptr;
}

Selectable* Dropdown::Show() {
  // Closes a list that is still open, so there is one at most.
  Hide();
  if (options.empty()) return nullptr;
  Canvas* own = RootCanvas(transform);
  const Vector2 screen = UITree::ScreenSize();
  GameObject* root = GameObject::Create("Dropdown List");
  list = root;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = LIST_SORTING_ORDER;
  // With the same scaling settings, a canvas pixel in the list is as large as one in the
  // dropdown's own canvas.
  if (own)
    canvas->referenceResolution = own->referenceResolution,
    canvas->matchWidthOrHeight = own->matchWidthOrHeight;
  const float scale = canvas->ScaleFactor(screen);
  const Vector2 size = screen / scale;  // the canvas in its pixels
  // Beside the list: a press there closes it, and so does the back key.
  GameObject* blocker = GameObject::Create("Blocker", root->transform);
  Placed(blocker, {0, 0, size.x, size.y});
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};  // takes presses, draws nothing
  auto* close = blocker->AddComponent<Button>();
  close->cancel = true;
  close->navigable = false;
  // The list is a root object rather than a child of the dropdown, so its listeners hold a Ref and
  // check it before use.
  Ref<Dropdown> self = this;
  close->onClick.AddListener([self] {
    if (self) self->Hide();
  });

  // Rows as tall as the dropdown, shorter when the screen has no room for them all.
  auto* rect = GetComponent<RectTransform>();
  // Without a RectTransform the list is placed as if for a 200 by 40 box, centred across the
  // screen with its bottom edge at half height.
  Vector4 at = rect ? rect->screenRect / scale : Vector4{size.x / 2 - 100, size.y / 2, 200, 40};
  const auto n = static_cast<float>(options.size());
  // Positions count from the bottom, so at.y is itself the free space under the dropdown.
  const float below = at.y, above = size.y - at.y - at.w;
  const float room = std::max(below, above) - 2 * GAP;
  // Each row also needs a gap. With 20 options, a 40 high dropdown at y 100 and a canvas 720 high,
  // above is 580 and room 576, so rows shrink to 576 / 20 - 2 = 26.8 and the list is 578 high.
  const float rowHeight = std::max(1.0f, std::min(at.w, room / n - GAP));
  const float height = n * (rowHeight + GAP) + GAP;
  // Opens downwards when the list fits there or there is at least as much room as above; the 0
  // keeps its lower edge on the screen. In the example above, 100 is too little, so the list
  // starts at 140, on top of the dropdown.
  const float y = below >= height || below >= above ? std::max(0.0f, at.y - height) : at.y + at.w;
  GameObject* panel = GameObject::Create("Options", root->transform);
  Placed(panel, {at.x, y, at.z, height});
  panel->AddComponent<Image>()->color = LIST_COLOR;
  Text* caption = captionText;
  Selectable* chosen = nullptr;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* row = GameObject::Create("Option" + std::to_string(i), panel->transform);
    // Measured from the panel's bottom, so option 0 gets the highest row, one gap below the
    // panel's upper edge.
    const float top = height - GAP - static_cast<float>(i) * (rowHeight + GAP);
    Placed(row, {GAP, top - rowHeight, at.z - 2 * GAP, rowHeight});
    row->AddComponent<Image>()->color = static_cast<int>(i) == value ? CHOSEN_COLOR : ROW_COLOR;
    auto* button = row->AddComponent<Button>();
    const int index = static_cast<int>(i);
    button->onClick.AddListener([self, index] {
      if (!self) return;
      // Hiding comes first, so that listeners of onValueChanged find the list closed and the focus
      // already back on the dropdown.
      self->Hide();
      self->SetValue(index);
    });
    GameObject* label = GameObject::Create("Label", row->transform);
    Placed(label, {6, 0, at.z - 2 * GAP - 12, rowHeight});
    auto* t = label->AddComponent<Text>();
    t->text = options[i];
    t->alignment = Text::Alignment::MIDDLE_CENTER;
    t->color = {1, 1, 1, 1};
    t->raycastTarget = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = caption ? caption->fontSize : static_cast<int>(rowHeight * 0.6f);
    t->resizeTextMinSize = std::max(8, t->resizeTextMaxSize / 2);
    if (static_cast<int>(i) == value) chosen = button;
  }
  return chosen;
}

}  // namespace pv
