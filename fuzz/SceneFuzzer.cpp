// Scene and template files: the input is a scene and up to four templates, separated by lines of
// "---". The scene may name the templates "F/0" to "F/3". Whatever loads is copied and unloaded.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/store/TempFolder.h"

namespace {

// One field of every kind the loader reads.
struct Probe : pv::Component {
  // Mode backs the one EnumField below, which lists every value by name; a new value needs its own
  // pair there.
  enum class Mode { CITY, HIGHWAY };
  int32_t count = 0;
  uint8_t small = 0;
  float speed = 0;
  double precise = 0;
  bool flag = false;
  std::string label;
  pv::Vector2 size{0};
  pv::Vector3 offset{0};
  pv::Vector4 plane{0};
  pv::Quaternion turn{1, 0, 0, 0};
  pv::Color tint;
  Mode mode = Mode::CITY;
  pv::Ref<pv::GameObject> target;
  pv::Ref<pv::Transform> point;
  pv::Ref<Probe> other;
  std::vector<pv::Ref<pv::Transform>> points;
  std::vector<float> weights;
};

// Registration lasts beyond one input, so this belongs in the once-only set-up below and not in
// the part that runs for each input.
void Register() {
  pv::ComponentRegistry::Get()
      .Register<Probe>("Probe")
      .Field("count", &Probe::count)
      .Field("small", &Probe::small)
      .Field("speed", &Probe::speed)
      .Field("precise", &Probe::precise)
      .Field("flag", &Probe::flag)
      .Field("label", &Probe::label)
      .Field("size", &Probe::size)
      .Field("offset", &Probe::offset)
      .Field("plane", &Probe::plane)
      .Field("turn", &Probe::turn)
      .Field("tint", &Probe::tint)
      .EnumField("mode", &Probe::mode, {{"CITY", Probe::Mode::CITY}, {"HIGHWAY", Probe::Mode::HIGHWAY}})
      .Field("target", &Probe::target)
      .Field("point", &Probe::point)
      .Field("other", &Probe::other)
      .Field("points", &Probe::points)
      .Field("weights", &Probe::weights);
}

void Write(const std::filesystem::path& file, std::string_view text) {
  // Binary mode keeps the input's bytes exact, and trunc drops the rest of a longer file left by
  // an earlier input.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pv::TempFolder folder;
  static bool ready = [] {
    Register();
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::filesystem::create_directories(folder.Path() / "templates/F");
    return true;
  }();
  (void)ready;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[5];
  int count = 0;
  // With "A\n---\nB" the first pass cuts at 1 and drops 1 + 5 characters; the second finds no
  // separator and leaves count at 2. After four cuts the fifth part takes all the remaining text,
  // separators included, so count ends between 1 and 5.
  for (; count < 5; ++count) {
    size_t cut = count < 4 ? input.find("\n---\n") : std::string_view::npos;
    parts[count] = input.substr(0, cut);
    if (cut == std::string_view::npos) {
      ++count;
      break;
    }
    input.remove_prefix(cut + 5);
  }
  Write(folder.Path() / "scenes/fuzz.json", parts[0]);
  for (int i = 0; i < 4; ++i) {
    auto file = folder.Path() / ("templates/F/" + std::to_string(i) + ".json");
    // Part i + 1 becomes template i. An absent one is deleted, or a template of the previous input
    // would still load and the result would depend on the order of inputs.
    if (i + 1 < count)
      Write(file, parts[i + 1]);
    else
      std::filesystem::remove(file);
  }

  // Declared before the engine, so it is destroyed after it and still stands while the engine
  // shuts down.
  pv::LogCapture quiet;
  pv::Engine engine;
  engine.GetAssets().AddRootFront(folder.Path());
  engine.Scenes().RegisterScene("empty", [](pv::Scene&) { return true; });
  auto op = engine.Scenes().LoadScene("fuzz");
  engine.Tick(0.02f);
  // A scene may load without any root, and front() of an empty list is undefined.
  if (!op->failed && op->scene && !op->scene->Roots().empty())
    pv::Instantiate(op->scene->Roots().front().get());
  engine.Tick(0.02f);
  engine.Scenes().LoadScene("empty");
  engine.Tick(0.02f);
  return 0;
}
