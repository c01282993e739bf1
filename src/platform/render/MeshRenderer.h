#pragma once
// Draws a mesh with a simple material at its object's transform. The mesh is a shared
// procedural one by name ("Box", "Cylinder", "CarBody3", ...) or one set from code.
#include <functional>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace pv {

class MeshRenderer : public Component {
 public:
  std::string mesh;  // procedural mesh name; ignored once SetMesh gave one
  Color color = Color::White();
  // "" for none, a built-in ("checker", "windows", "circle", "blob", "noise", "font"; "windows"
  // is worked out in the shader, one floor of two windows per unit of texture scale), a PNG
  // under "textures/" in the asset folders ("textures/sign.png"), "rt:NAME" for a render
  // texture, or the name of a DrawnTexture.
  std::string texture;
  Vector2 textureOffset{0};
  Vector2 textureScale{1};
  bool lit = true;
  bool transparent = false;  // blended, drawn after opaque things, writes no depth

  void SetMesh(MeshPtr m) {
    custom = std::move(m);
    makeLater = nullptr;
  }
  // A mesh made when it is first asked for, so a run that draws nothing never builds it.
  void SetMeshLater(std::function<MeshPtr()> make) {
    custom = nullptr;
    makeLater = std::move(make);
  }
  // The mesh to draw: the one set from code, else the named procedural one (null if unknown).
  const MeshPtr& GetMesh();

  void OnEnable() override;
  void OnDisable() override;

  int worldIndex = -1;  // slot in RenderWorld::meshes
  // The renderer's cache of the world bounds, good while the matrix and the mesh stay the same.
  struct Bounds {
    Matrix4 matrix{0};
    const Mesh* mesh = nullptr;
    uint32_t meshVersion = 0;
    Vector3 centre{0};
    float radius = 0, scale = 0, middle = 0, smallest = 0;
    // A floor (ground, road, pavement: flat and lying level) has the height of its top here, in
    // metres; anything else has infinity.
    float floorTop = 0;
    Matrix4 box{1};  // the cube from -0.5 to 0.5 to the world bounds box
  } worldBounds;

 private:
  MeshPtr custom;
  std::function<MeshPtr()> makeLater;
  MeshPtr named;
  std::string namedFor;
};

}  // namespace pv
