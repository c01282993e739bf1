// Everything the generator wrote loads without an error, and holds together as the rules need it:
// every crossing has its four gates in the rules' order, every instruction volume and the finish lie
// on the lesson's route, the route runs without gaps from the start, and no object carries two tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Setup.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/VehicleData.h"
#include "core/controller/GameController.h"
#include "core/controller/LevelFinish.h"
#include "freeride/CoinController.h"
#include "freeride/EnterExitPlayer.h"
#include "freeride/EnterExitVehicle.h"
#include "freeride/FuelController.h"
#include "freeride/FuelStationController.h"
#include "freeride/GasCanController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneQueries.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"
#include "rules/Instruction.h"
#include "rules/Intersection.h"
#include "traffic/Semaphore.h"
#include "traffic/SemaphoreController.h"

namespace pv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path GENERATED = PAVOLETTE_GENERATED_ASSETS;

std::vector<std::string> Generated(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  std::ifstream in(GENERATED / "generated-files.txt");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(folder, 0) == 0 && line.size() > ext.size() && line.ends_with(ext))
      out.push_back(line.substr(folder.size(), line.size() - folder.size() - ext.size()));
  return out;
}

json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    engine.AddModule<PhysicsWorld>();
    engine.GetAssets().AddRootBack(PAVOLETTE_SOURCE_ASSETS);
    engine.GetAssets().AddRootBack(GENERATED);
    Log::ResetErrorCount();
  }
  bool Load(const std::string& scene, SceneManager::LoadMode mode = SceneManager::LoadMode::SINGLE) {
    auto op = engine.Scenes().LoadScene(scene, mode);
    for (int i = 0; i < 5 && !op->isDone && !op->failed; ++i) engine.Tick(0.02f);
    engine.Tick(0.02f);
    return !op->failed;
  }
  Engine engine;
};

class EveryScene : public Content, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScene, LoadsWithoutAnError) {
  EXPECT_TRUE(Load(GetParam()));
  EXPECT_EQ(Log::ErrorCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Generated, EveryScene, ::testing::ValuesIn(Generated("scenes/", ".json")),
                         [](const auto& info) { return info.param; });

class EveryTemplate : public Content, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryTemplate, LoadsAndInstantiatesWithoutAnError) {
  auto loaded = Resources::Get().TryLoad(GetParam());
  ASSERT_TRUE(loaded) << loaded.error();
  GameObject* t = *loaded;
  ASSERT_TRUE(Load("L0"));  // a small scene for the copy to live in
  EXPECT_NE(Instantiate(t, Vector3(0, 0.1f, 0), math::Identity()), nullptr);
  engine.Tick(0.02f);
  EXPECT_EQ(Log::ErrorCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Generated, EveryTemplate, ::testing::ValuesIn(Generated("templates/", ".json")),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '/') c = '_';
                           return n;
                         });

bool InsideBox(const Transform& volume, Vector3 size, Vector3 world) {
  Vector3 local = volume.InverseTransformPoint(world);
  return std::abs(local.x) <= size.x * 0.5f + 0.01f && std::abs(local.z) <= size.z * 0.5f + 0.01f;
}

Vector3 V(const json& a) {
  return Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
}

class EveryLesson : public Content, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryLesson, InstructionsAndFinishLieOnItsRouteAndEveryCrossingHasFourGates) {
  const json route = ReadJson(GENERATED / "routes" / (GetParam() + ".json"));
  ASSERT_TRUE(route.is_object());
  // The lesson holds all it is checked for; its map is left out to keep the table quick.
  ASSERT_TRUE(Load(GetParam()));
  const auto& wps = route.at("waypoints");
  ASSERT_GE(wps.size(), 2u);

  // The route starts at the start node and runs on without gaps.
  GameObject* start = GameObject::Find("Start");
  ASSERT_NE(start, nullptr);
  EXPECT_LT(math::Distance(start->transform->Position(), V(wps.front())), 0.5f);
  for (size_t i = 1; i < wps.size(); ++i)
    ASSERT_LT(math::Distance(V(wps[i - 1]), V(wps[i])), 12.0f) << "gap at " << i;

  // The finish holds the route's end: it can be reached by driving the route.
  auto finishes = GameObject::FindObjectsOfType<LevelFinish>();
  ASSERT_EQ(finishes.size(), 1u);
  auto* finishBox = finishes[0]->gameObject->GetComponent<BoxCollider>();
  ASSERT_NE(finishBox, nullptr);
  EXPECT_TRUE(InsideBox(*finishes[0]->transform, finishBox->size, V(wps.back())));

  // Each instruction stands where the route crosses, says the way the route takes, and its sign
  // anchors follow the gate order of the rules.
  auto instructions = GameObject::FindObjectsOfType<Instruction>();
  int judged = 0;
  for (const auto& c : route.at("crossings")) judged += c.at("instruction").get<bool>();
  EXPECT_EQ(static_cast<int>(instructions.size()), judged);
  for (Instruction* in : instructions) {
    const Transform& t = *in->transform;
    auto* box = in->gameObject->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    bool onRoute = false;
    for (const auto& w : wps) onRoute = onRoute || InsideBox(t, box->size, V(w));
    EXPECT_TRUE(onRoute) << in->gameObject->name << " is off the route";
    const std::string node = in->gameObject->name.substr(std::string("Instruction_").size());
    bool found = false;
    for (const auto& c : route.at("crossings"))
      if (c.at("node") == node) {
        found = true;
        EXPECT_EQ(static_cast<int>(in->gate), c.at("enter").get<int>()) << node;
        EXPECT_EQ(Intersection::DirectionOf(c.at("enter"), c.at("exit")), in->direction) << node;
      }
    EXPECT_TRUE(found) << node;
    for (int g = 0; g < 4; ++g) {
      Transform* anchor = t.Find("G" + std::to_string(g));
      ASSERT_NE(anchor, nullptr);
      EXPECT_EQ(Intersection::CalculateGateIndex(t, anchor->Position()), g) << node;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Generated, EveryLesson, ::testing::ValuesIn(Generated("routes/", ".json")),
                         [](const auto& info) { return info.param; });

// The game scene takes each map's first lesson and its exam: the car stands at the start and the
// controller counts the route's instructions.
struct Drive {
  int map, level;
  const char* lesson;
};
void PrintTo(const Drive& d, std::ostream* os) {
  *os << d.lesson;
}

class GameStart : public Content, public ::testing::WithParamInterface<Drive> {};

TEST_P(GameStart, SpawnsTheCarAtTheStartAndCountsTheInstructions) {
  const Drive& d = GetParam();
  CommandLine cl;
  cl.headless = true;
  InstallModules(engine, cl);
  PlayerSelection::Reset();
  PlayerSelection& sel = PlayerSelection::Instance();
  sel.gameMode = PlayerSelection::GameMode::CAREER;
  sel.map = d.map;
  sel.level = d.level;
  sel.vehicle = VehicleData::VehicleIndex::GOLF_GTI;
  engine.Scenes().LoadScene("game");
  for (int i = 0; i < 50 && !Player::Instance; ++i) engine.Tick(0.02f);
  ASSERT_NE(Player::Instance, nullptr);
  ASSERT_NE(GameController::Instance, nullptr);
  const json route = ReadJson(GENERATED / "routes" / (std::string(d.lesson) + ".json"));
  int judged = 0;
  for (const auto& c : route.at("crossings")) judged += c.at("instruction").get<bool>();
  EXPECT_EQ(GameController::Instance->totalDirections, d.map == 2 ? 0 : judged);
  EXPECT_LT(math::Distance(Player::Instance->transform->Position(), V(route.at("waypoints").front())), 0.5f);
  EXPECT_EQ(Log::ErrorCount(), 0);
  PlayerSelection::Reset();
}
INSTANTIATE_TEST_SUITE_P(FirstAndLast, GameStart,
                         ::testing::Values(Drive{0, 0, "L0"}, Drive{0, 23, "L23"}, Drive{1, 0, "CL0"},
                                           Drive{1, 23, "CL23"}, Drive{2, 0, "HL0"}, Drive{2, 11, "HL11"},
                                           Drive{3, 0, "M4L0"}, Drive{3, 23, "M4L23"}),
                         [](const auto& info) { return std::string(info.param.lesson); });

// Each free-ride world through the game scene: the character beside the car, a real station's
// area fills the can a dry car hands out, and a real coin pays once.
class FreeRideWorld : public Content, public ::testing::WithParamInterface<int> {};

TEST_P(FreeRideWorld, TheCharacterStationsAndCoinsWork) {
  CommandLine cl;
  cl.headless = true;
  InstallModules(engine, cl);
  PlayerSelection::Reset();
  auto saved = Prefs::SetBackend(MakeMemoryPrefs());  // the coins' records stay in this test
  PlayerData::Reset();
  PlayerSelection& sel = PlayerSelection::Instance();
  sel.gameMode = PlayerSelection::GameMode::FREE_RIDE;
  sel.map = GetParam();
  sel.vehicle = VehicleData::VehicleIndex::GOLF_GTI;
  engine.Scenes().LoadScene("game");
  for (int i = 0; i < 50 && !(Player::Instance && GameController::Instance->character); ++i)
    engine.Tick(0.02f);
  ASSERT_NE(Player::Instance, nullptr);
  GameController* gc = GameController::Instance;
  ASSERT_TRUE(gc->character);
  auto* entry = Player::Instance->GetComponent<EnterExitVehicle>();
  ASSERT_NE(entry, nullptr) << "the car template carries the way in and out";
  EXPECT_LT(math::Distance(gc->character->transform->Position(), Player::Instance->transform->Position()),
            3.0f);
  auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  };
  ticks(5);
  EXPECT_TRUE(gc->character->GetComponent<EnterExitPlayer>()->vehicleReachable) << "it starts facing the car";

  // Dry: in, the tank emptied, out with the can, then into the nearest station's area.
  entry->GetIn(gc->character->GetComponent<EnterExitPlayer>());
  ticks(2);
  FuelController::Instance->_fuel = 0;
  entry->GetOut();
  ticks(2);
  GasCanController* can = GasCanController::Instance;
  ASSERT_TRUE(can && can->CanShown());
  GameObject* area = GameObject::FindWithTag(FuelStationController::TAG);
  ASSERT_NE(area, nullptr);
  gc->character->transform->SetPosition(area->transform->Position() - Vector3(0, 1, 0));
  ticks(3 * 50);
  EXPECT_TRUE(can->IsRefuelling);
  EXPECT_NEAR(FuelController::Instance->_fuel, 60, 3);

  // A coin: the car put down on it pays 70 once.
  const int before = PlayerData::Instance().money;
  GameObject* found = GameObject::Find("Coin_C1");
  ASSERT_NE(found, nullptr);
  Transform* coin = found->transform;
  Player::Instance->transform->SetPosition(coin->Position() - Vector3(0, 0.8f, 0));
  ticks(10);
  EXPECT_FALSE(coin->gameObject->ActiveSelf());
  EXPECT_EQ(PlayerData::Instance().money, before + CoinController::COLLECT_AWARD);
  EXPECT_EQ(CoinController::GetCoinsCollectedCount(GetParam()), 1);
  EXPECT_EQ(Log::ErrorCount(), 0);
  PlayerSelection::Reset();
  PlayerData::Reset();
  Prefs::SetBackend(std::move(saved));
}
INSTANTIATE_TEST_SUITE_P(Generated, FreeRideWorld, ::testing::Values(0, 1, 2, 3));

class EveryMap : public Content, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryMap, CrossingsHaveFourGatesAndLampsStandAtTheirGates) {
  ASSERT_TRUE(Load(GetParam()));
  GameObject* crossings = GameObject::Find("Crossings");
  if (crossings) {
    for (int i = 0; i < crossings->transform->ChildCount(); ++i) {
      Transform* c = crossings->transform->GetChild(i);
      if (c->gameObject->name.rfind("Crossing_", 0) != 0) continue;
      for (int g = 0; g < 4; ++g) {
        Transform* gate = c->Find("Gate" + std::to_string(g));
        ASSERT_NE(gate, nullptr) << c->gameObject->name;
        EXPECT_EQ(Intersection::CalculateGateIndex(*c, gate->Position()), g) << c->gameObject->name;
      }
    }
  }
  for (SemaphoreController* s : GameObject::FindObjectsOfType<SemaphoreController>()) {
    ASSERT_EQ(s->semaphores.size(), 4u) << s->gameObject->name;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Intersection::CalculateGateIndex(*s->transform, s->semaphores[k]->transform->Position()), k)
          << s->gameObject->name;
  }
}
// A stop volume covers its approach lane and stays off the other lane: a car that leaves the
// crossing there, even a little wide of its lane's middle, must not enter it from the side and
// owe a stop it cannot make.
TEST_P(EveryMap, StopVolumesKeepClearOfTheOtherLane) {
  ASSERT_TRUE(Load(GetParam()));
  GameObject* stops = GameObject::Find("Stops");
  if (!stops) return;
  for (int i = 0; i < stops->transform->ChildCount(); ++i) {
    Transform* v = stops->transform->GetChild(i);
    const std::string& name = v->gameObject->name;  // Stop_<node>_<gate>
    const std::string node = name.substr(5, name.rfind('_') - 5);
    GameObject* crossing = GameObject::Find("Crossings/Crossing_" + node);
    auto* box = v->gameObject->GetComponent<BoxCollider>();
    ASSERT_TRUE(crossing && box) << name;
    // The road's centre line runs through the crossing's middle along the volume's axis.
    const Vector3 middle = v->InverseTransformPoint(crossing->transform->Position());
    EXPECT_GE(std::abs(middle.x) - box->size.x * 0.5f, 0.5f) << name << " reaches the centre line";
    EXPECT_GE(box->size.x, 3.0f) << name << " is narrower than a lane needs";
  }
}
INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::Values("city", "country", "highway", "map4"));

// The tag an object gets from a component, if any.
const char* OwnTag(const std::string& type) {
  static const std::vector<std::pair<std::string, const char*>> TAGS = {
      {"Instruction", "Direction"},  {"StopController", "stop"},      {"SemaphoreController", "Semaphore"},
      {"SpeedLimit", "speed_limit"}, {"LevelFinish", "level_finish"}, {"Player", "Player"}};
  for (const auto& [t, tag] : TAGS)
    if (t == type) return tag;
  return nullptr;
}

void CollectTwoTags(const json& o, const std::string& where, std::vector<std::string>& bad) {
  std::set<std::string> tags;
  if (o.contains("tag")) tags.insert(o["tag"].get<std::string>());
  for (const auto& c : o.value("components", json::array()))
    if (const char* t = OwnTag(c.value("type", ""))) tags.insert(t);
  if (tags.size() > 1) bad.push_back(where + "/" + o.value("name", "?"));
  for (const auto& child : o.value("children", json::array()))
    CollectTwoTags(child, where + "/" + o.value("name", "?"), bad);
}

TEST(GeneratedFiles, NoObjectCarriesTwoTags) {
  std::vector<std::string> bad;
  for (const std::string folder : {"scenes/", "templates/"})
    for (const std::string& name : Generated(folder, ".json")) {
      json f = ReadJson(GENERATED / (folder + name + ".json"));
      ASSERT_TRUE(f.is_object()) << name;
      for (const auto& o : f["objects"]) CollectTwoTags(o, name, bad);
    }
  EXPECT_TRUE(bad.empty()) << bad.front();
}

// Every road strip (surface, kerb, pavement, verge) of a map with the greatest distance of its inner
// points from the line through its ends, in metres.
std::vector<std::pair<size_t, double>> RoadStrips(const std::string& map) {
  std::vector<std::pair<size_t, double>> out;
  json f = ReadJson(GENERATED / ("scenes/" + map + ".json"));
  std::function<void(const json&)> visit = [&](const json& o) {
    for (const auto& c : o.value("components", json::array())) {
      if (c.value("type", "") != "RoadRenderer") continue;
      const json& p = c["points"];
      Vector3 a(p.front()[0], 0, p.front()[2]), b(p.back()[0], 0, p.back()[2]);
      Vector3 along = glm::normalize(b - a);
      double off = 0;
      for (const auto& q : p)
        off = std::max<double>(off, glm::length(glm::cross(Vector3(q[0], 0, q[2]) - a, along)));
      out.emplace_back(p.size(), off);
    }
    for (const auto& child : o.value("children", json::array())) visit(child);
  };
  for (const auto& o : f["objects"])
    if (o.value("name", "") == "Roads") visit(o);
  return out;
}

// A straight strip cut at every sample is hundreds of slivers where one quad does; a bent one keeps
// the points of its bends.
TEST(GeneratedFiles, StraightRoadsAreDrawnThroughTheirEndsAndBentOnesKeepTheirBends) {
  for (const std::string map : {"city", "country", "map4"}) {
    auto strips = RoadStrips(map);
    ASSERT_FALSE(strips.empty()) << map;
    size_t bent = 0;
    for (auto [points, off] : strips) {
      if (points > 2) {
        EXPECT_GT(off, 0.01) << map << ": a straight strip drawn through " << points << " points";
      }
      bent += points > 2;
    }
    if (map == "country")
      EXPECT_GT(bent, 0u);  // its roads wind
    else
      EXPECT_EQ(bent, 0u) << map;
  }
}

TEST(GeneratedFiles, EveryMapLessonFreeRideAndCarOfTheTablesIsThere) {
  std::set<std::string> scenes;
  for (const auto& s : Generated("scenes/", ".json")) scenes.insert(s);
  const std::vector<std::pair<std::string, int>> maps = {{"", 24}, {"C", 24}, {"H", 12}, {"M4", 24}};
  for (const auto& [prefix, count] : maps) {
    EXPECT_TRUE(scenes.count(prefix + "free")) << prefix;
    for (int i = 0; i < count; ++i)
      EXPECT_TRUE(scenes.count(prefix + "L" + std::to_string(i))) << prefix << i;
  }
  for (const char* m : {"city", "country", "highway", "map4"}) EXPECT_TRUE(scenes.count(m)) << m;
  for (const char* id :
       {"hummer", "corvette", "bmwm3", "ferrari", "golf", "r8", "scoupe", "porsche", "mini", "audia7"})
    EXPECT_TRUE(fs::exists(GENERATED / "templates/Vehicles" / (std::string(id) + ".json"))) << id;
}

}  // namespace
}  // namespace pv
