#pragma once
// Text standing in the world (signs, number plates), drawn with the built-in font in the object's
// XY plane and read from its -Z side: unturned, it faces a driver coming along +Z. Unlit.
#include <string>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace pv {

class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::Black();
  float characterSize = 0.25f;  // glyph height in metres
  Vector2 anchor{0.5f, 0.5f};   // 0,0 bottom-left .. 1,1 top-right

  void OnEnable() override;
  void OnDisable() override;

  // The glyph quads for the current text (rebuilt when the text or anchor changed).
  const Mesh& GetMesh();

 private:
  Mesh mesh;
  std::string builtText;
  Vector2 builtAnchor{-1};
};

}  // namespace pv
