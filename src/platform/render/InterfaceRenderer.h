#pragma once
// Draws the interface over the finished 3D picture: the painter's triangles in one dynamic buffer,
// the interface atlas (uploaded again only when it changed) and pictures from the assets by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/UIDrawList.h"

namespace pv {

class InterfaceRenderer {
 public:
  explicit InterfaceRenderer(bool es);
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  bool IsReady() const { return program.id != 0; }
  // Paints the live canvases and draws them into the bound framebuffer of this size.
  void Draw(int width, int height);
  const UIDrawList& LastList() const { return list; }
  // Finds the GL texture of a render texture ("rt:NAME", as an image's sprite names it, e.g. the
  // minimap); 0 draws the image plain. Asked every frame, since the renderer may rebuild it.
  std::function<unsigned(const std::string& name)> renderTextureLookup;

 private:
  unsigned Sprite(const std::string& name);
  void UploadAtlas();

  struct Program {
    unsigned id = 0;
    int uScreen = -1, uUvScale = -1, uPremultiplied = -1;
    bool Link(const std::string& head, const char* vs, const char* fs);
    ~Program();
  };
  Program program;
  unsigned vao = 0, vbo = 0, ibo = 0;
  unsigned atlasTexture = 0;
  uint32_t atlasVersion = 0;
  int atlasWidth = 0, atlasHeight = 0;
  std::unordered_map<std::string, unsigned> sprites;
  UIDrawList list;
};

}  // namespace pv
