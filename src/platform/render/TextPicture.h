#pragma once
// A line of text drawn into a picture with the interface font (FreeType, any script the face
// covers), for text that stands in the world as a texture: number plates, signs.
#include <string>

#include "platform/render/PixelImage.h"

namespace pv {

class TextPicture {
 public:
  // `utf8` centred on a `width` x `height` picture of `paper`, in `ink`, at the largest size that
  // fits inside `margin` pixels from every edge. Plain paper when the font is missing.
  static PixelImage Draw(const std::string& utf8, int width, int height, const Color& ink, const Color& paper,
                         int margin = 2);
};

}  // namespace pv
