#pragma once
// Reads scene and template files (the format is in docs/scene-format.md). A file that does not
// parse, names an unknown component or field, has a value of the wrong type or a reference that
// does not resolve is refused whole, with one error naming the file and the JSON path.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace pv {

class GameObject;
class Scene;

class SceneLoader {
 public:
  static constexpr size_t MAX_FILE_BYTES = 64u << 20;
  static constexpr int MAX_DEPTH = 128;

  // Fills a scene that is not live yet. On failure `error` is "file: $.path: message".
  static bool LoadSceneFile(const std::filesystem::path& file, Scene& scene, std::string& error);
  static bool LoadSceneJson(const nlohmann::json& doc, const std::string& label, Scene& scene, std::string& error);
  // Builds a template (exactly one object in "objects") at the root of the template store.
  static GameObject* LoadTemplateFile(const std::filesystem::path& file, Scene& store, std::string& error);
  // Reads a file into JSON with the size and depth limits; false with an error otherwise.
  static bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
};

}  // namespace pv
