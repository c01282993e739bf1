#pragma once
// PNG bytes of an RGBA8 picture, compressed in bands side by side: one deflate stream on one core
// was the largest part of writing a 1280x720 screenshot. Each band is a run of rows flushed to a
// byte boundary, so the bands join into the one zlib stream a PNG holds.
#include <cstdint>
#include <vector>

namespace pv {

struct PixelImage;

class PngEncoder {
 public:
  // Rows per band at least: smaller pictures are not worth a thread.
  static constexpr int MIN_BAND_ROWS = 64;
  static constexpr int MAX_BANDS = 4;
  // The whole file; empty for an empty picture. `bands` 0 chooses by size and cores.
  static std::vector<uint8_t> Encode(const PixelImage& image, int bands = 0);
};

}  // namespace pv
