/*
 * Checks references that hold a handle, a slot index with a generation, and so read as null once
 * the target is destroyed. Destruction takes effect at the end of a frame, so the tests call Tick
 * between Destroy and the checks for null. The last test covers copying: references within the
 * copied tree move to the copies and others keep their target.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Resources.h"

namespace pv {
namespace {

struct Link : Component {
  Ref<GameObject> object;
  Ref<Transform> node;
  Ref<Link> peer;
  std::vector<Ref<Link>> peers;
};

class RefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy test needs Link in the registry, since Instantiate copies registered components.
    ComponentRegistry::Get()
        .Register<Link>("Link")
        .Field("object", &Link::object)
        .Field("node", &Link::node)
        .Field("peer", &Link::peer)
        .Field("peers", &Link::peers);
  }
  Engine engine;
};

TEST_F(RefTest, ReadsEmptyOnceItsTargetIsDestroyed) {
  GameObject* holder = GameObject::Create("Holder");
  auto* link = holder->AddComponent<Link>();
  GameObject* target = GameObject::Create("Target");
  auto* other = target->AddComponent<Link>();
  link->object = target;
  link->node = target->transform;
  link->peer = other;
  link->peers = {other, link};
  EXPECT_EQ(link->object, target);
  EXPECT_EQ(link->node->gameObject, target);
  EXPECT_EQ(link->peer, other);

  GameObject::Destroy(other);  // the component alone
  EXPECT_EQ(link->peer, other) << "still there until the end of the frame";
  engine.Tick(0.02f);
  EXPECT_EQ(link->peer, nullptr);
  // The entry reads as null but is not removed, so the vector keeps its positions.
  EXPECT_EQ(link->peers[0], nullptr);
  EXPECT_EQ(link->peers[1], link);
  EXPECT_EQ(link->object, target) << "the object stays";

  GameObject::Destroy(target);
  engine.Tick(0.02f);
  EXPECT_EQ(link->object, nullptr);
  EXPECT_EQ(link->node, nullptr);
  EXPECT_FALSE(link->node) << "tests false like a null pointer";
}

TEST_F(RefTest, ASlotUsedAgainNeverAnswersAnOldHandle) {
  Ref<GameObject> old = GameObject::Create("Old");
  // Copied while the target is alive, so index and generation can be compared after the slot is
  // handed out again.
  const Handle before = old.GetHandle();
  GameObject::Destroy(old.Get());
  engine.Tick(0.02f);
  // Freed slots are handed out again; whichever new thing gets this one, the old handle stays empty.
  std::vector<Ref<GameObject>> fresh;
  bool reused = false;
  // The new objects stay alive, so each creation takes a further slot; the loop ends as soon as
  // the old index comes back, which leaves that object in fresh.back().
  for (int i = 0; i < 8 && !reused; ++i) {
    fresh.push_back(GameObject::Create("New"));
    reused = fresh.back().GetHandle().index == before.index;
  }
  ASSERT_TRUE(reused);
  EXPECT_NE(fresh.back().GetHandle().generation, before.generation);
  EXPECT_EQ(old, nullptr);
  EXPECT_NE(fresh.back(), nullptr);
  EXPECT_EQ(Ref<GameObject>(), nullptr);
  EXPECT_EQ(HandleTable::Resolve({before.index, 0}), nullptr) << "generation 0 is the empty handle";
}

TEST_F(RefTest, ACopiedTreePointsIntoTheCopyAndKeepsOutsideReferences) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform);
  auto* rootLink = root->AddComponent<Link>();
  auto* childLink = child->AddComponent<Link>();
  rootLink->object = child;
  rootLink->node = child->transform;
  rootLink->peer = childLink;
  // The null entry must come out as null in the copy, not shift or vanish.
  rootLink->peers = {childLink, nullptr};
  childLink->object = outside;
  childLink->peer = rootLink;

  GameObject* copy = Instantiate(root);
  auto* copyLink = copy->GetComponent<Link>();
  // root has one child, so index 0 in the copy is the counterpart of child.
  GameObject* copyChild = copy->transform->GetChild(0)->gameObject;
  auto* copyChildLink = copyChild->GetComponent<Link>();
  EXPECT_EQ(copyLink->object, copyChild);
  EXPECT_EQ(copyLink->node, copyChild->transform);
  EXPECT_EQ(copyLink->peer, copyChildLink);
  EXPECT_EQ(copyLink->peers[0], copyChildLink);
  EXPECT_EQ(copyLink->peers[1], nullptr);
  EXPECT_EQ(copyChildLink->object, outside) << "outside the tree: the same object";
  EXPECT_EQ(copyChildLink->peer, copyLink);

  // The original going takes nothing of the copy with it.
  GameObject::Destroy(root);
  engine.Tick(0.02f);
  EXPECT_EQ(copyLink->peer, copyChildLink);
  EXPECT_EQ(copyChildLink->peer, copyLink);
}

}  // namespace
}  // namespace pv
