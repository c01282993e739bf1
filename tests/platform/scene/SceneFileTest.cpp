/*
 * Checks loading of scenes and templates from JSON files, copying of objects, and which source
 * wins when a scene has both a file and a builder. The fixture registers Probe, whose fields cover
 * many kinds of value, and gives the engine a temporary asset folder; tests write files there and
 * load them by name. Load requests a scene and runs one frame, so the outcome can be read on
 * return. A failed load reports the file and what is wrong in it, and leaves the current scene in
 * place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// Carries fields of many kinds so that one component can exercise the readers for numbers, text,
// vectors, colours, enumerations, references and layer masks.
struct Probe : Component {
  enum class Mode { CITY, HIGHWAY };
  int count = 0;
  float speed = 0;  // km/h
  bool flag = false;
  std::string label;
  Vector3 offset{0};
  Color tint;
  Mode mode = Mode::CITY;
  Ref<GameObject> target;
  Ref<Probe> other;
  std::vector<Ref<Transform>> points;
  LayerMask mask;
};

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These strings are the keys accepted in a scene file; a misspelt one such as "sped" is
    // reported as an unknown field.
    ComponentRegistry::Get()
        .Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .EnumField("mode", &Probe::mode, {{"CITY", Probe::Mode::CITY}, {"HIGHWAY", Probe::Mode::HIGHWAY}})
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("points", &Probe::points)
        .Field("mask", &Probe::mask);
    // Process id and test name keep folders apart when tests run in parallel, and TearDown deletes
    // the whole folder.
    dir = fs::temp_directory_path() / ("pv-scenes-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates/Vehicles");
    engine.GetAssets().AddRootBack(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Overwrites the file and closes it within the statement. It creates no folders, so a new
  // subfolder of templates must be made before the first Write into it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Loads scenes/NAME.json; returns the operation after one frame.
  std::shared_ptr<AsyncOperation> Load(const std::string& name) {
    auto op = engine.Scenes().LoadScene(name);
    engine.Tick(0.02f);
    return op;
  }

  Engine engine;
  fs::path dir;
};

TEST_F(SceneFileTest, ReadsObjectsFieldsAndReferences) {
  // Crossing names Lamp and Lamp/Bulb before they appear in the file, so references can be
  // resolved only after the objects exist. Lamp is inactive, which must not stop a reference from
  // reaching it.
  Write("scenes/town.json", R"({
    "objects": [
      { "name": "Crossing", "tag": "Semaphore", "layer": "Traffic", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Probe", "count": 3, "speed": 30.5, "flag": true, "label": "x",
                          "offset": [0, 1, 0], "tint": "#ff000080", "mode": "HIGHWAY",
                          "target": "Lamp/Bulb", "other": "Lamp", "points": ["Crossing/A", "Lamp"],
                          "mask": ["Traffic", 0] } ],
        "children": [ { "name": "A", "position": [0, 0, 5], "scale": [2, 3, 4] } ] },
      { "name": "Lamp", "active": false, "components": [ { "type": "Probe", "enabled": false } ],
        "children": [ { "name": "Bulb" } ] }
    ]
  })");
  auto op = Load("town");
  ASSERT_FALSE(op->failed) << op->error;
  GameObject* crossing = GameObject::Find("Crossing");
  ASSERT_NE(crossing, nullptr);
  EXPECT_EQ(crossing->tag, "Semaphore");
  EXPECT_EQ(crossing->layer, Layers::NameToLayer("Traffic"));
  auto* p = crossing->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 30.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "x");
  EXPECT_EQ(p->offset, Vector3(0, 1, 0));
  // The last two hex digits are alpha: 80 hex is 128 of 255.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->mode, Probe::Mode::HIGHWAY);
  // A mask entry may be a name or a number: 0 sets bit 0, which is the 1u, and Traffic sets the
  // bit of its layer.
  EXPECT_EQ(p->mask, LayerMask(1u | 1u << Layers::NameToLayer("Traffic")));
  ASSERT_NE(p->target, nullptr);
  EXPECT_EQ(p->target->name, "Bulb");
  ASSERT_NE(p->other, nullptr);
  EXPECT_EQ(p->other->gameObject->name, "Lamp");
  EXPECT_FALSE(p->other->IsEnabled());
  ASSERT_EQ(p->points.size(), 2u);
  // The parent stands at x 1 and its turn carries local z 5 onto x, so 1 + 5 = 6.
  EXPECT_NEAR(p->points[0]->Position().x, 6, 1e-4) << "child at local z 5 of an object turned 90 degrees";
  EXPECT_EQ(p->points[0]->LocalScale(), Vector3(2, 3, 4));
  EXPECT_EQ(GameObject::Find("Lamp"), nullptr) << "inactive";
}

TEST_F(SceneFileTest, TemplatesInstantiateAsDeepCopiesWithReferencesRemapped) {
  Write("templates/Vehicles/golf.json", R"({
    "objects": [ { "name": "golf", "tag": "Player",
      "components": [ { "type": "Probe", "target": "golf/Chassis/BlinkerLeftB", "other": "golf" } ],
      "children": [ { "name": "Chassis", "children": [ { "name": "BlinkerLeftB" } ] } ] } ]
  })");
  Write("scenes/outside.json", R"({ "objects": [ { "name": "Lamp" } ] })");
  // Puts an active Lamp in the scene, which serves further down as a target outside the copied
  // tree.
  Load("outside");
  GameObject* tmpl = Resources::Get().Load("Vehicles/golf");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(Resources::Get().Load("Vehicles/golf"), tmpl) << "loaded once";
  EXPECT_FALSE(tmpl->ActiveInHierarchy()) << "templates are never live";

  GameObject* a = Instantiate(tmpl, Vector3(10, 0, 0), math::Identity());
  GameObject* b = Instantiate(tmpl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  // The template's path names its own blinker; each copy must instead point at the blinker below
  // itself, or two copies would share one.
  EXPECT_EQ(pa->target, a->transform->Find("Chassis/BlinkerLeftB")->gameObject);
  EXPECT_EQ(pb->target, b->transform->Find("Chassis/BlinkerLeftB")->gameObject);
  EXPECT_EQ(pa->other, pa) << "a reference to the copy's own component";
  EXPECT_EQ(a->transform->Position(), Vector3(10, 0, 0));
  EXPECT_EQ(a->tag, "Player");

  // A reference that leaves the copied tree keeps its target.
  pa->target = GameObject::Find("Lamp");
  GameObject* c = Instantiate(a);
  EXPECT_EQ(c->GetComponent<Probe>()->target, GameObject::Find("Lamp"));
}

TEST_F(SceneFileTest, ComponentReferencesMapToTheSameComponentWhenSomeAreNotCopied) {
  struct Unregistered : Component {};
  GameObject* o = GameObject::Create("O");
  // o holds gone, Unregistered, first and second, but the copy receives just the last two.
  // Matching by position would fail: second is at index 3 in the source and at 1 in the copy.
  auto* gone = o->AddComponent<Probe>();
  o->AddComponent<Unregistered>();
  auto* first = o->AddComponent<Probe>();
  auto* second = o->AddComponent<Probe>();
  first->label = "first";
  second->label = "second";
  first->other = second;
  second->other = first;
  GameObject::Destroy(gone);  // still attached until the frame ends, but never copied
  LogCapture log;             // the unregistered component is refused with an error
  GameObject* copy = Instantiate(o);
  const auto probes = copy->GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  // Confirms the order, on which the index checks below depend.
  ASSERT_EQ(probes[0]->label, "first");
  EXPECT_EQ(probes[0]->other, probes[1]);
  EXPECT_EQ(probes[1]->other, probes[0]);
}

TEST_F(SceneFileTest, NestedTemplatesTakeOverridesAndExtraChildren) {
  Write("templates/Vehicles/golf.json",
        R"({ "objects": [ { "name": "golf", "children": [ { "name": "Chassis" } ] } ] })");
  // Plate refers to Car, the overriding name, and to Chassis, which comes from the template. The
  // path therefore resolves only once the template has been placed and renamed.
  Write("scenes/garage.json", R"({ "objects": [
    { "template": "Vehicles/golf", "name": "Car", "position": [0, 0, 4],
      "children": [ { "name": "Plate", "components": [ { "type": "Probe", "target": "Car/Chassis" } ] } ] } ] })");
  auto op = Load("garage");
  ASSERT_FALSE(op->failed) << op->error;
  GameObject* car = GameObject::Find("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform->Position(), Vector3(0, 0, 4));
  EXPECT_NE(car->transform->Find("Chassis"), nullptr);
  auto* plate = car->transform->Find("Plate")->gameObject->GetComponent<Probe>();
  EXPECT_EQ(plate->target, car->transform->Find("Chassis")->gameObject);
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithFileAndJsonPath) {
  struct Case {
    const char* what;
    const char* text;
    const char* path;  // expected JSON path in the error
  };
  // Each entry breaks one rule and states text that the error must contain. Several numbers lie
  // past the range of a type: 2147483648 is one more than a 32-bit int holds, 18446744073709551615
  // is the largest unsigned 64-bit value, 1e39 exceeds a float though not a double, 1e999 exceeds
  // a double and so fails in the parser even in a comment, and 4294967296 is 2^32, which would
  // wrap to layer 0 if cut to 32 bits.
  const Case cases[] = {
      {"does not parse", R"({ "objects": [ )", "$: does not parse"},
      {"not an object", R"([1, 2])", "$: expected an object"},
      {"unknown component", R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })",
       "$.objects[0].components[0].type: unknown component"},
      {"unknown field", R"({ "objects": [ { "components": [ { "type": "Probe", "sped": 1 } ] } ] })",
       "$.objects[0].components[0].sped: unknown field"},
      {"wrong type",
       R"({ "objects": [ { "children": [ { "components": [ { "type": "Probe", "count": "3" } ] } ] } ] })",
       "$.objects[0].children[0].components[0].count: expected an integer"},
      {"bad vector", R"({ "objects": [ { "position": [1, 2] } ] })",
       "$.objects[0].position: expected an array of 3"},
      {"bad scale", R"({ "objects": [ { "position": [1, 2, 3], "scale": [1, 2] } ] })",
       "$.objects[0].scale: expected an array of 3"},
      {"bad rotation", R"({ "objects": [ { "rotation": [0, 0, 0, 0] } ] })",
       "$.objects[0].rotation: expected a non-zero quaternion"},
      {"unresolved reference",
       R"({ "objects": [ { "components": [ { "type": "Probe", "target": "Ghost/Arm" } ] } ] })",
       "$.objects[0].components[0].target: reference \"Ghost/Arm\" does not resolve"},
      {"wrong component at reference",
       R"({ "objects": [ { "name": "A" }, { "components": [ { "type": "Probe", "other": "A" } ] } ] })",
       "$.objects[1].components[0].other: the referenced object"},
      {"unknown layer in a mask",
       R"({ "objects": [ { "components": [ { "type": "Probe", "mask": ["Default", "Sky"] } ] } ] })",
       "$.objects[0].components[0].mask: unknown layer"},
      {"unknown enum", R"({ "objects": [ { "components": [ { "type": "Probe", "mode": "RURAL" } ] } ] })",
       "$.objects[0].components[0].mode: unknown value"},
      {"unknown key", R"({ "objects": [ { "nmae": "A" } ] })", "$.objects[0].nmae: unknown key"},
      {"missing template", R"({ "objects": [ { "template": "Vehicles/none" } ] })",
       "$.objects[0].template: no template"},
      {"unknown layer", R"({ "objects": [ { "layer": "Sky" } ] })", "$.objects[0].layer: unknown layer"},
      // Numbers outside what their field holds.
      {"overflow in a comment", R"({ "comment": 1e999, "objects": [] })", "number overflow parsing '1e999'"},
      {"integer too large",
       R"({ "objects": [ { "components": [ { "type": "Probe", "count": 2147483648 } ] } ] })",
       "$.objects[0].components[0].count: integer out of range"},
      {"integer far too large",
       R"({ "objects": [ { "components": [ { "type": "Probe", "count": 18446744073709551615 } ] } ] })",
       "$.objects[0].components[0].count: integer out of range"},
      {"float overflow", R"({ "objects": [ { "components": [ { "type": "Probe", "speed": 1e300 } ] } ] })",
       "$.objects[0].components[0].speed: number out of range"},
      {"vector overflow", R"({ "objects": [ { "position": [0, 1e39, 0] } ] })",
       "$.objects[0].position[1]: number out of range"},
      {"enum number outside its set",
       R"({ "objects": [ { "components": [ { "type": "Probe", "mode": 7 } ] } ] })",
       "$.objects[0].components[0].mode: enumeration value 7 out of range"},
      {"layer number that wraps", R"({ "objects": [ { "layer": 4294967296 } ] })",
       "$.objects[0].layer: unknown layer"},
      // Templates that include themselves or multiply.
      {"template includes itself", R"({ "objects": [ { "template": "Loop/self" } ] })",
       "template include cycle: Loop/self -> Loop/self"},
      {"templates include each other", R"({ "objects": [ { "template": "Loop/a" } ] })",
       "template include cycle: Loop/a -> Loop/b -> Loop/a"},
      {"templates multiply", R"({ "objects": [ { "template": "Wide/t3" } ] })", "more than 200000 objects"},
      {"objects nested too deeply", R"({ "objects": [ { "children": [ { "template": "Deep/t63" } ] } ] })",
       "$.objects[0].children[0].template: objects nested deeper than 64"},
  };
  // Neither self nor the pair a and b ever reaches an end, so the loader has to notice a name that
  // is already being included. The expected message lists the chain from the first name to its
  // repeat.
  fs::create_directories(dir / "templates/Loop");
  Write("templates/Loop/self.json", R"({ "objects": [ { "children": [ { "template": "Loop/self" } ] } ] })");
  Write("templates/Loop/a.json", R"({ "objects": [ { "children": [ { "template": "Loop/b" } ] } ] })");
  Write("templates/Loop/b.json", R"({ "objects": [ { "children": [ { "template": "Loop/a" } ] } ] })");
  // t1 holds 101 objects, t2 about 10 thousand, t3 would hold a million.
  fs::create_directories(dir / "templates/Wide");
  // Builds one root object with a hundred copies of child, joined by commas. So t1 is 1 + 100 =
  // 101 objects, t2 is 1 + 100 * 101 = 10101 and t3 would be 1 + 100 * 10101 = 1010101, above the
  // 200000 limit.
  auto wide = [](const std::string& child) {
    std::string t = R"({ "objects": [ { "children": [)";
    for (int i = 0; i < 100; ++i) t += (i ? "," : "") + child;
    return t + "] } ] }";
  };
  Write("templates/Wide/t1.json", wide("{}"));
  Write("templates/Wide/t2.json", wide(R"({ "template": "Wide/t1" })"));
  Write("templates/Wide/t3.json", wide(R"({ "template": "Wide/t2" })"));
  // t63 is a chain of 64 objects: fine alone, one level too deep under another object.
  fs::create_directories(dir / "templates/Deep");
  Write("templates/Deep/t0.json", R"({ "objects": [ {} ] })");
  // Each file wraps the one before it in one more object, so t0 is one level deep, t1 two and t63
  // sixty-four, which is the limit.
  for (int i = 1; i < 64; ++i)
    Write(
        "templates/Deep/t" + std::to_string(i) + ".json",
        R"({ "objects": [ { "children": [ { "template": "Deep/t)" + std::to_string(i - 1) + R"(" } ] } ] })");
  // Loaded once, before the loop; since it is not loaded again, a bad file that replaced the scene
  // would make the Survivor check fail in that case and the later ones.
  Write("scenes/good.json", R"({ "objects": [ { "name": "Survivor" } ] })");
  ASSERT_FALSE(Load("good")->failed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same file name is reused, so each case must overwrite the text of the last, and a load
    // must not answer from the old content.
    Write("scenes/bad.json", c.text);
    // Made anew for each case, so the count below covers one load.
    LogCapture log;
    auto op = Load("bad");
    EXPECT_TRUE(op->failed);
    EXPECT_NE(op->error.find((dir / "scenes/bad.json").string()), std::string::npos) << op->error;
    EXPECT_NE(op->error.find(c.path), std::string::npos) << op->error;
    EXPECT_EQ(log.Count(Log::Level::ERROR), 1) << "one error line";
    EXPECT_NE(GameObject::Find("Survivor"), nullptr) << "the current scene stays";
  }
}

TEST_F(SceneFileTest, SceneNamesCannotLeaveTheAssetFolder) {
  LogCapture log;
  // Nor can a FIFO in a scene's place make the load wait.
  ASSERT_EQ(::mkfifo((dir / "scenes/pipe.json").c_str(), 0600), 0);
  // The FIFO is treated as if no scene of that name existed.
  auto pipe = Load("pipe");
  EXPECT_TRUE(pipe->failed);
  EXPECT_NE(pipe->error.find("no scene named \"pipe\""), std::string::npos) << pipe->error;
  // Names that climb out with .. are refused for scenes and, below, for templates.
  auto op = Load("../../etc/passwd");
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(Resources::Get().Load("../secret"), nullptr);
}

// A built-in scene gives way to a scene file of its name, looked for when it loads; a builder
// registered plainly wins over the file.
TEST_F(SceneFileTest, AFileReplacesABuiltInSceneButNotARegisteredOne) {
  // root is captured as a pointer, which is enough because the names passed in are string
  // literals.
  auto builder = [](const char* root) {
    return [root](Scene& s) { return s.CreateObject(root) != nullptr; };
  };
  engine.Scenes().RegisterBuiltInScene("menu", builder("BuiltInMenu"));
  engine.Scenes().RegisterBuiltInScene("garage", builder("BuiltInGarage"));
  engine.Scenes().RegisterScene("shop", builder("RegisteredShop"));
  // garage gets no file, so its built-in builder has to run; menu and shop each have a file that
  // competes with their builder.
  Write("scenes/menu.json", R"({"objects": [{"name": "MenuFromFile"}]})");
  Write("scenes/shop.json", R"({"objects": [{"name": "ShopFromFile"}]})");
  EXPECT_TRUE(engine.Scenes().HasScene("garage"));
  for (auto [scene, root] : {std::pair{"menu", "MenuFromFile"}, std::pair{"garage", "BuiltInGarage"},
                             std::pair{"shop", "RegisteredShop"}}) {
    ASSERT_FALSE(Load(scene)->failed) << scene;
    EXPECT_NE(GameObject::Find(root), nullptr) << scene;
  }
}

}  // namespace
}  // namespace pv
