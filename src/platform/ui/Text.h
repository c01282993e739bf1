#pragma once
// A text label (UTF-8). Upper-casing and translation happen before the text gets here.
#include <string>

#include "platform/ui/Graphic.h"

namespace pv {

class Text : public Graphic {
 public:
  enum class Alignment {
    UPPER_LEFT = 0,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
  };

  std::string text;
  int fontSize = 14;  // pixels
  Alignment alignment = Alignment::UPPER_LEFT;
  std::string font;  // empty for the game's default font
};

}  // namespace pv
