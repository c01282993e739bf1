/*
 * Builds interface nodes in code so that they share one look. Place and Fill create a child with
 * its rectangle, Frame and Label add a picture or a text to an object, and Localized and
 * IconButton are put together from these. The returned pointers let the caller go on setting
 * things up.
 */
#include "core/hud/HUDWidgets.h"

#include "localization/TextLocalizator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"

namespace pv {

const Color HUDWidgets::FRAME{0.06f, 0.08f, 0.12f, 0.72f};
const Color HUDWidgets::ACCENT{0.16f, 0.42f, 0.78f, 0.92f};
const Color HUDWidgets::WHITE{1, 1, 1, 1};

GameObject* HUDWidgets::Place(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                              Vector2 size, bool active) {
  GameObject* o = GameObject::Create(name, parent->transform);
  auto* rt = o->AddComponent<RectTransform>();
  // Anchor and pivot are the same point, so an anchor of {1, 1} with no offset puts the box's own
  // corner on the parent's corner and the box stays inside.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  o->SetActive(active);
  return o;
}

GameObject* HUDWidgets::Fill(const std::string& name, GameObject* parent, float inset, bool active) {
  GameObject* o = GameObject::Create(name, parent->transform);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  // With stretched anchors sizeDelta is added to the parent's size: an inset of 4 in a parent 100
  // wide leaves 92.
  rt->sizeDelta = {-2 * inset, -2 * inset};
  o->SetActive(active);
  return o;
}

Image* HUDWidgets::Frame(GameObject* o, const Color& color) {
  auto* img = o->AddComponent<Image>();
  img->sprite = "ui/panel";
  img->type = Image::Type::SLICED;
  img->color = color;
  return img;
}

Text* HUDWidgets::Label(GameObject* o, const std::string& text, int size, Text::Alignment alignment,
                        const Color& color) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = alignment;
  t->color = color;
  // Text takes no pointer hits, so a press on a caption reaches the button beneath it.
  t->raycastTarget = false;
  // Labels shrink rather than run out of their box in the longer languages.
  t->resizeTextForBestFit = true;
  t->resizeTextMaxSize = size;
  // Half the size but at least 8: a 40 may shrink to 20, a 12 only to 8.
  t->resizeTextMinSize = std::max(8, size / 2);
  o->AddComponent<Outline>()->effectColor = {0, 0, 0, 0.6f};
  return t;
}

Text* HUDWidgets::Localized(GameObject* o, LANG::Key key, int size, Text::Alignment alignment,
                            const Color& color) {
  Text* t = Label(o, "", size, alignment, color);
  o->AddComponent<TextLocalizator>()->stringId = key;
  return t;
}

Button* HUDWidgets::IconButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                               Vector2 size, const std::string& caption, int captionSize,
                               const Color& color) {
  GameObject* o = Place(name, parent, anchor, offset, size);
  Frame(o, color);
  auto* b = o->AddComponent<Button>();
  // CaptionOf finds this child by its name, so the two names must stay the same.
  Label(Fill("Caption", o, 4), caption, captionSize);
  return b;
}

Text* HUDWidgets::CaptionOf(Button* b) {
  Transform* t = b ? b->transform->Find("Caption") : nullptr;
  return t ? t->gameObject->GetComponent<Text>() : nullptr;
}

}  // namespace pv
