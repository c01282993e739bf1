#pragma once
// Builds objects of the engine's scene format and writes scene files byte for byte the same for
// the same input: keys in insertion order, numbers rounded to the millimetre, one root object a
// line.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RoadMap.h"

namespace contentgen {

using Json = nlohmann::ordered_json;

// Rounds to three decimals (and turns -0 into 0) so that output does not depend on the last bits.
double Round(double v);
Json Vec(double x, double y, double z);
Json Rgb(double r, double g, double b);

class Obj {
 public:
  explicit Obj(const std::string& name);
  Obj& Pos(double x, double y, double z);
  Obj& At(Vec2 p, double y = 0) { return Pos(p.x, y, p.y); }
  Obj& Yaw(double degrees);
  Obj& Rot(double x, double y, double z);
  Obj& Scale(double x, double y, double z);
  Obj& Tag(const std::string& tag);
  Obj& Layer(const std::string& layer);
  Obj& Active(bool active);
  Obj& Template(const std::string& path);
  Obj& Comp(Json component);
  Obj& Child(const Obj& child);
  // A mesh renderer: `mesh` drawn in `color`, with an optional texture.
  Obj& Mesh(const std::string& mesh, Json color, const std::string& texture = "");
  Obj& Trigger(double sx, double sy, double sz);
  Obj& Solid(double sx, double sy, double sz, double cy = 0);
  const Json& Get() const { return j; }

 private:
  Json j;
};

// A part: a child drawn with one mesh at a position and scale.
Obj Part(const std::string& name, const std::string& mesh, Json color, double x, double y, double z,
         double sx, double sy, double sz);

struct SceneFile {
  std::string comment;
  std::vector<Json> objects;
  void Add(const Obj& o) { objects.push_back(o.Get()); }
  std::string Text() const;
};

// Writes `text` to `path` unless the file already holds it (so unchanged outputs keep their time).
void WriteIfChanged(const std::string& path, const std::string& text);

}  // namespace contentgen
