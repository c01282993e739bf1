#pragma once
// The number-plate text shown on every car, stored once in upper case; and the plate itself, a
// component on each car's plate quad that shows the text as a picture drawn with the interface
// font, so a plate in any script reads as typed.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class LicencePlate : public Component {
 public:
  // Picture size of a plate, pixels (about the 0.48 x 0.1 m of the plate's face).
  static constexpr int PICTURE_WIDTH = 240;
  static constexpr int PICTURE_HEIGHT = 50;

  // The stored text ("冒险家" when none), in upper case.
  static std::string GetText();
  // Stores the text in upper case; does not flush the store (the caller does).
  static void SetText(const std::string& text);
  // Reloads every enabled plate of the live scenes (after a new text was stored).
  static void ReloadAll();
  // The texture a plate with this text shows (drawn on first use, then kept).
  static std::string TextureName(const std::string& text, const Color& ink, const Color& paper);

  // A plate of its own (an opponent's ghost car) shows `text` instead of the stored one.
  bool ownText = false;
  std::string text;
  Color ink{0.05f, 0.05f, 0.05f, 1};
  Color paper{0.95f, 0.95f, 0.9f, 1};

  void OnEnable() override { Reload(); }
  // Puts the text (its own, or the stored one) on the MeshRenderer of this object.
  void Reload();
  // Shows `typed` in upper case without storing it; Reload puts the plate's own text back.
  void Preview(const std::string& typed);
  // Gives the plate a text of its own and shows it.
  void Show(const std::string& own);
  // What the plate shows now.
  const std::string& Shown() const { return shown; }

 private:
  std::string shown;
};

}  // namespace pv
