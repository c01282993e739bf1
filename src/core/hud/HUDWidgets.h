#pragma once
// Small helpers that build the game's interface in code with one look: placed nodes, dark
// rounded frames, labels (fixed or localized), icon buttons.
#include <string>

#include "localization/LANG.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

namespace pv {

class Button;
class GameObject;
class Image;
class RectTransform;

class HUDWidgets {
 public:
  static const Color FRAME;   // dark, see-through frames
  static const Color ACCENT;  // buttons
  static const Color WHITE;

  // A child with a RectTransform at `anchor` (0..1 of the parent, also the pivot), `offset` canvas
  // pixels from there, of `size`.
  static GameObject* Place(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                           Vector2 size, bool active = true);
  // A child that fills its parent, inset by `inset` pixels on every side.
  static GameObject* Fill(const std::string& name, GameObject* parent, float inset = 0, bool active = true);
  static Image* Frame(GameObject* o, const Color& color = FRAME);
  static Text* Label(GameObject* o, const std::string& text, int size,
                     Text::Alignment alignment = Text::Alignment::MIDDLE_CENTER, const Color& color = WHITE);
  // A label filling `o` whose text follows the language.
  static Text* Localized(GameObject* o, LANG::Key key, int size,
                         Text::Alignment alignment = Text::Alignment::MIDDLE_CENTER,
                         const Color& color = WHITE);
  // A framed button with a centred caption (an icon character or a word).
  static Button* IconButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                            Vector2 size, const std::string& caption, int captionSize,
                            const Color& color = ACCENT);
  static Text* CaptionOf(Button* b);
};

}  // namespace pv
