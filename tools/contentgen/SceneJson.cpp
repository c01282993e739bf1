/*
 * Builds scene objects as JSON and writes them to disk. The setters on Obj store their key in the
 * object's JSON and return the object, so calls chain; Mesh, Trigger and Solid are shorthands that
 * end in Comp. SceneFile::Text lays the finished objects out as one document, and WriteIfChanged
 * puts such text in place through a temporary file.
 */
#include "SceneJson.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Description.h"

namespace contentgen {

double Round(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  // A value such as -0.0004 rounds to negative zero, which compares equal to 0 and is replaced by
  // plain 0.0, so no "-0.0" reaches the text.
  return r == 0 ? 0.0 : r;
}

Json Vec(double x, double y, double z) {
  return Json::array({Round(x), Round(y), Round(z)});
}

Json Rgb(double r, double g, double b) {
  return Json::array({Round(r), Round(g), Round(b)});
}

Obj::Obj(const std::string& name) {
  j["name"] = name;
}

Obj& Obj::Pos(double x, double y, double z) {
  j["position"] = Vec(x, y, z);
  return *this;
}

Obj& Obj::Yaw(double degrees) {
  return Rot(0, degrees, 0);
}

Obj& Obj::Rot(double x, double y, double z) {
  double yy = std::fmod(y, 360.0);
  // fmod keeps the sign, so -90 becomes 270 here.
  if (yy < 0) yy += 360;
  if (Round(x) == 0 && Round(yy) == 0 && Round(z) == 0) return *this;
  j["rotation"] = Vec(x, yy, z);
  return *this;
}

Obj& Obj::Scale(double x, double y, double z) {
  j["scale"] = Vec(x, y, z);
  return *this;
}

Obj& Obj::Tag(const std::string& tag) {
  j["tag"] = tag;
  return *this;
}

Obj& Obj::Layer(const std::string& layer) {
  j["layer"] = layer;
  return *this;
}

Obj& Obj::Active(bool active) {
  j["active"] = active;
  return *this;
}

Obj& Obj::Template(const std::string& path) {
  j["template"] = path;
  return *this;
}

Obj& Obj::Comp(Json component) {
  // Pushing onto a key not yet there creates the array, so an object without components carries no
  // such key.
  j["components"].push_back(std::move(component));
  return *this;
}

Obj& Obj::Child(const Obj& child) {
  j["children"].push_back(child.Get());
  return *this;
}

Obj& Obj::Mesh(const std::string& mesh, Json color, const std::string& texture) {
  Json c{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", std::move(color)}};
  if (!texture.empty()) c["texture"] = texture;
  return Comp(std::move(c));
}

Obj& Obj::Trigger(double sx, double sy, double sz) {
  return Comp({{"type", "BoxCollider"}, {"size", Vec(sx, sy, sz)}, {"isTrigger", true}});
}

Obj& Obj::Solid(double sx, double sy, double sz, double cy) {
  Json c{{"type", "BoxCollider"}, {"size", Vec(sx, sy, sz)}};
  if (cy != 0) c["center"] = Vec(0, cy, 0);
  return Comp(std::move(c));
}

Obj Part(const std::string& name, const std::string& mesh, Json color, double x, double y, double z,
         double sx, double sy, double sz) {
  Obj o(name);
  o.Pos(x, y, z).Scale(sx, sy, sz).Mesh(mesh, std::move(color));
  return o;
}

std::string SceneFile::Text() const {
  std::ostringstream out;
  out << "{\"comment\": " << Json(comment).dump() << ",\n \"objects\": [\n";
  // JSON allows no comma after the last element.
  for (size_t i = 0; i < objects.size(); ++i)
    out << "  " << objects[i].dump() << (i + 1 < objects.size() ? ",\n" : "\n");
  out << "]}\n";
  return out.str();
}

void WriteIfChanged(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  {
    // The inner scope closes the file before the rename below, as Windows may refuse to replace an
    // open one; equal bytes return early and leave the file's timestamp alone.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      if (ss.str() == text) return;
    }
  }
  fs::create_directories(fs::path(path).parent_path());
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw DescriptionError(path + ": cannot be written");
  }
  fs::rename(tmp, path);
}

}  // namespace contentgen
