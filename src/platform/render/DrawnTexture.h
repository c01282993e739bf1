#pragma once
// Textures drawn in code (a number plate's text) that materials show by name. The drawing runs
// when the renderer first needs the texture, so a headless run never pays for it; a name stands
// for one picture for good (put what the picture shows into its name).
#include <functional>
#include <string>

#include "platform/render/PixelImage.h"

namespace pv {

class DrawnTexture {
 public:
  using Draw = std::function<PixelImage()>;
  // Gives `name` its drawing; a name that has one keeps it.
  static void Register(const std::string& name, Draw draw);
  // The drawing of `name`, or null.
  static const Draw* Find(const std::string& name);
};

}  // namespace pv
