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
  std::string font;       // empty for the game's default font
  bool wrap = true;       // breaks lines at the box's width; otherwise lines run over it
  float lineSpacing = 1;  // in lines
  // The largest size between the two that fits the box is used instead of fontSize.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

}  // namespace pv
