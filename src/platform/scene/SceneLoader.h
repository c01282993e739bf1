#pragma once
// Reads scene and template files (the format is in docs/scene-format.md). A file that does not
// parse, names an unknown component or field, has a value of the wrong type or out of its field's
// range, a reference that does not resolve, or would create more objects (templates included) than
// the limits below is refused whole, with one error naming the file and the JSON path. Loading is
// linear in the number of objects.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/result/Result.h"

namespace pv {

class GameObject;
class Scene;

class SceneLoader {
 public:
  static constexpr size_t MAX_FILE_BYTES = 64u << 20;
  static constexpr int MAX_DEPTH = 128;  // JSON nesting
  // What one file may create, its templates' copies included: a few small templates that include
  // each other many times over must not expand into millions of objects.
  static constexpr size_t MAX_OBJECTS = 200000;
  static constexpr int MAX_OBJECT_DEPTH = 64;  // a root of the file is depth 1

  // Fills a scene that is not live yet. On failure the error is "file: $.path: message".
  static Status LoadSceneFile(const std::filesystem::path& file, Scene& scene);
  static Status LoadSceneJson(const nlohmann::json& doc, const std::string& label, Scene& scene);
  // Builds a template (exactly one object in "objects") at the root of the template store.
  static Result<GameObject*> LoadTemplateFile(const std::filesystem::path& file, Scene& store);
  // Reads a file into JSON with the size and depth limits; an unchanged file is parsed once.
  using Document = std::shared_ptr<const nlohmann::json>;
  static Result<Document> ReadJsonFile(const std::filesystem::path& file);
};

}  // namespace pv
