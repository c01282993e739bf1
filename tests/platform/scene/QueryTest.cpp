/*
 * Checks how objects and components are looked up: by name, path, type, tag and layer. Each test
 * builds its objects in its own engine and compares the results with the pointers it kept from
 * creation. Activity decides much of the outcome: name and type searches pass over objects that
 * are inactive in the hierarchy, while a path lookup from a transform still finds them and type
 * searches do so when passed true.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Layers.h"

namespace pv::test {
namespace {

struct Marker : Component {};

TEST(QueryTest, FindByNameAndPath) {
  Engine engine;
  GameObject* car = GameObject::Create("Car");
  GameObject* chassis = GameObject::Create("Chassis", car->transform);
  GameObject* blinker = GameObject::Create("BlinkerLeftB", chassis->transform);
  EXPECT_EQ(GameObject::Find("BlinkerLeftB"), blinker);
  EXPECT_EQ(GameObject::Find("Car/Chassis/BlinkerLeftB"), blinker);
  EXPECT_EQ(car->transform->Find("Chassis/BlinkerLeftB"), blinker->transform);
  EXPECT_EQ(car->transform->Find("Chassis/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Chassis/BlinkerLeftB"), nullptr) << "a path starts at a root";
  chassis->SetActive(false);
  EXPECT_EQ(GameObject::Find("BlinkerLeftB"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(car->transform->Find("Chassis/BlinkerLeftB"), blinker->transform) << "child lookup sees inactive";
}

TEST(QueryTest, ComponentsInChildrenParentsAndScenes) {
  Engine engine;
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform);
  GameObject* b = GameObject::Create("B", a->transform);
  Marker* ma = a->AddComponent<Marker>();
  Marker* mb = b->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), ma);
  // The search starts at the object itself, so b answers with its own marker rather than the one
  // on a.
  EXPECT_EQ(b->GetComponentInParent<Marker>(), mb);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u);
  // Turning a off takes b with it, so both markers drop out of the default searches.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), ma);
  EXPECT_TRUE(GameObject::FindObjectsOfType<Marker>().empty());
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(QueryTest, TagsAndLayerMasks) {
  Engine engine;
  GameObject* p = GameObject::Create("P");
  p->tag = "Player";
  EXPECT_EQ(GameObject::FindWithTag("Player"), p);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("stop").empty());
  int traffic = Layers::NameToLayer("Traffic");
  // An unknown name gives -1, so this stops the test before a negative number is used as a layer.
  ASSERT_GE(traffic, 0);
  LayerMask m = LayerMask::GetMask({"Traffic", "Player"});
  EXPECT_TRUE(m.Contains(traffic));
  EXPECT_TRUE(m.Contains(Layers::NameToLayer("Player")));
  EXPECT_FALSE(m.Contains(Layers::DEFAULT));
  EXPECT_EQ(Layers::LayerToName(traffic), "Traffic");
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
}

}  // namespace
}  // namespace pv::test
