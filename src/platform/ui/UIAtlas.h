#pragma once
// The interface's one picture: coverage bytes (white with this alpha) holding the font's glyphs,
// a solid block for plain rectangles and the built-in shapes (disc, ring, round window, rounded
// frame), so that a whole interface of these draws in one call. Shelves of places, grown twice as
// tall on demand.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pv {

class UIAtlas {
 public:
  struct Rect {
    int x = -1, y = -1, width = 0, height = 0;  // pixels, top-left origin; x < 0 when not placed
    // A round shape covers only the band between these radii (fractions of half its width, 0 for
    // a full disc), so it is drawn as that band instead of its whole square; 0 for other shapes.
    float innerRadius = 0, outerRadius = 0;
  };
  static constexpr int WIDTH = 512;
  static constexpr int MAX_HEIGHT = 4096;
  static constexpr int WHITE_X = 1, WHITE_Y = 1;  // inside the solid block

  static UIAtlas& Get();

  // A place for a w x h bitmap (rows top to bottom, one byte a pixel), copied in; an unplaced
  // rect when the atlas is full (logged once).
  Rect Add(int w, int h, const uint8_t* coverage, int pitch);
  // A built-in shape by sprite name ("circle", "ui/ring", "ui/window", "ui/panel"), drawn on first
  // use; null for any other name.
  const Rect* Shape(const std::string& name);

  const std::vector<uint8_t>& Pixels() const { return pixels; }
  int Width() const { return WIDTH; }
  int Height() const { return height; }
  // Changes whenever pixels are added or the atlas grows.
  uint32_t Version() const { return version; }

 private:
  UIAtlas();
  bool Place(int w, int h, int& x, int& y);

  int height = 256;
  std::vector<uint8_t> pixels;
  uint32_t version = 1;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  bool fullLogged = false;
  std::unordered_map<std::string, Rect> shapes;
};

}  // namespace pv
