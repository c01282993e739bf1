#pragma once
// What the renderer drew in its last frame, counted over all cameras.
#include <cstddef>

namespace pv {

struct RenderStats {
  int cameras = 0;
  int screenCameras = 0;  // of those, the ones that draw to the screen (not into a texture)
  int drawCalls = 0;
  int instances = 0;
  int culled = 0;    // outside the view, too small to see, lost in the fog or hidden
  int occluded = 0;  // of those, hidden behind solid boxes
  size_t triangles = 0;
  size_t vertices = 0;
  size_t shadedPixels = 0;  // of the scene (the interface not counted), when the renderer counts them
};

}  // namespace pv
