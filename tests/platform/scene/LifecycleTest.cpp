/*
 * Pins down the order in which components receive their callbacks, from waking to destruction.
 * Recorder components append each callback to one shared list; a test builds objects, advances the
 * engine with Tick and compares the list with the expected sequence. Changes made between ticks
 * can call Awake, OnEnable and OnDisable at once, while Start, the updates and destruction come
 * with a Tick. The fixed step is 0.02 s, so a single 0.01 s tick brings no FixedUpdate, which is
 * why some expected lists lack it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv::test {
namespace {

using Calls_t = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is a static that outlives each test, so callbacks left by an earlier test would
    // otherwise show up here.
    Calls().clear();
    ComponentRegistry::Get().Register<Recorder>("Recorder").Field("label", &Recorder::label);
  }
  Engine engine;
};

TEST_F(LifecycleTest, LoadedSceneWakesThenStartsBeforeFirstUpdate) {
  engine.Scenes().RegisterScene("s", [](Scene& s) {
    GameObject* a = s.CreateObject("A");
    AddRecorder(a, "a");
    GameObject* b = GameObject::Create("B", a->transform);
    AddRecorder(b, "b");
    return true;
  });
  engine.Scenes().LoadScene("s");
  EXPECT_TRUE(Calls().empty()) << "nothing runs while a scene is being built";
  engine.Tick(0.02f);
  // Each object gets Awake and OnEnable together before the next one wakes, whereas from Start on
  // each phase runs over both. The 0.02 s tick is one full fixed step, hence one FixedUpdate each.
  Calls_t expected = {"a.Awake",  "a.OnEnable", "b.Awake",       "b.OnEnable",
                      "a.Start",  "b.Start",    "a.FixedUpdate", "b.FixedUpdate",
                      "a.Update", "b.Update",   "a.LateUpdate",  "b.LateUpdate"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(LifecycleTest, AddComponentOnLiveObjectWakesAtOnceAndStartsNextFrame) {
  GameObject* o = GameObject::Create("O");
  AddRecorder(o, "x");
  EXPECT_EQ(Calls(), (Calls_t{"x.Awake", "x.OnEnable"}));
  Calls().clear();
  engine.Tick(0.01f);  // half a fixed step: no FixedUpdate yet
  EXPECT_EQ(Calls(), (Calls_t{"x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentDoesNotStartUntilEnabled) {
  GameObject* o = GameObject::Create("O");
  o->SetActive(false);
  Recorder* r = AddRecorder(o, "x");
  EXPECT_TRUE(Calls().empty()) << "no Awake on an inactive object";
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(Calls(), (Calls_t{"x.Awake"}));
  engine.Tick(0.01f);
  EXPECT_EQ(Calls(), (Calls_t{"x.Awake"}));
  r->SetEnabled(true);
  // With the 0.01 s tick before it this completes a 0.02 s fixed step, so FixedUpdate is expected
  // here although the component has only just started.
  engine.Tick(0.01f);
  EXPECT_EQ(Calls(),
            (Calls_t{"x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsDisabledBeforeTheirFirstFrameStartInTheOrderTheyWentLive) {
  // a, b and c go live and are switched off before a frame runs; they wait through frames, and c
  // goes while it waits.
  Recorder* a = AddRecorder(GameObject::Create("A"), "a");
  Recorder* b = AddRecorder(GameObject::Create("B"), "b");
  Recorder* c = AddRecorder(GameObject::Create("C"), "c");
  for (Recorder* r : {a, b, c}) r->SetEnabled(false);
  engine.Tick(0.01f);
  GameObject::Destroy(c->gameObject);
  engine.Tick(0.01f);
  engine.Tick(0.01f);
  Calls().clear();
  // b is switched on before a, and d goes live after both: they start in the order they first
  // went live.
  b->SetEnabled(true);
  a->SetEnabled(true);
  AddRecorder(GameObject::Create("D"), "d");
  // This is the fourth 0.01 s tick, which completes the second fixed step. OnEnable follows the
  // calls above, b then a, but Start follows a, b, d.
  engine.Tick(0.01f);
  EXPECT_EQ(Calls(), (Calls_t{"b.OnEnable", "a.OnEnable", "d.Awake", "d.OnEnable", "a.Start", "b.Start",
                              "d.Start", "a.FixedUpdate", "b.FixedUpdate", "d.FixedUpdate", "a.Update",
                              "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentEnabledByAnEarlierSiblingsAwakeStillWakesFirst) {
  struct Enabler : Component {
    Component* other = nullptr;
    void Awake() override { other->SetEnabled(true); }
  };
  GameObject* o = GameObject::Create("O");
  // Inactive while it is put together, so that Enabler's Awake does not run before other is set
  // and dereference null.
  o->SetActive(false);
  auto* enabler = o->AddComponent<Enabler>();
  Recorder* r = AddRecorder(o, "x");
  r->SetEnabled(false);
  enabler->other = r;
  o->SetActive(true);
  EXPECT_EQ(Calls(), (Calls_t{"x.Awake", "x.OnEnable"}));
  engine.Tick(0.01f);
  EXPECT_EQ(Calls(), (Calls_t{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationPropagatesDownTheHierarchy) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform);
  GameObject* leaf = GameObject::Create("Leaf", mid->transform);
  AddRecorder(root, "root");
  AddRecorder(mid, "mid");
  AddRecorder(leaf, "leaf");
  Calls().clear();

  root->SetActive(false);
  EXPECT_EQ(Calls(), (Calls_t{"root.OnDisable", "mid.OnDisable", "leaf.OnDisable"}));
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());

  Calls().clear();
  mid->SetActive(false);  // below an inactive parent: nothing changes in the hierarchy
  EXPECT_TRUE(Calls().empty());
  // mid keeps its own inactive flag, so root coming back enables just root's recorder; leaf stays
  // out because mid is still off.
  root->SetActive(true);
  EXPECT_EQ(Calls(), (Calls_t{"root.OnEnable"}));
  Calls().clear();
  mid->SetActive(true);
  EXPECT_EQ(Calls(), (Calls_t{"mid.OnEnable", "leaf.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* a = GameObject::Create("A");
  GameObject* child = GameObject::Create("Child", a->transform);
  AddRecorder(a, "a");
  AddRecorder(child, "c");
  engine.Tick(0.01f);
  Calls().clear();

  GameObject::Destroy(a);
  EXPECT_EQ(GameObject::Find("A"), a) << "still there until the frame ends";
  engine.Tick(0.01f);
  // The second 0.01 s tick also completes a fixed step, so the list holds ten entries: two each of
  // FixedUpdate, Update and LateUpdate, then four for the destruction. The last six show that the
  // objects still ran the whole frame, and that the parent goes before its child.
  ASSERT_GE(Calls().size(), 6u);
  Calls_t tail(Calls().end() - 6, Calls().end());
  EXPECT_EQ(tail, (Calls_t{"a.LateUpdate", "c.LateUpdate", "a.OnDisable", "a.OnDestroy", "c.OnDisable",
                           "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_EQ(engine.UpdateListSize(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject* o = GameObject::Create("O");
  Recorder* r = AddRecorder(o, "x");
  engine.Tick(0.01f);
  GameObject::Destroy(r);
  engine.Tick(0.01f);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("O"), o);
  EXPECT_EQ(Calls().back(), "x.OnDestroy");
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
  GameObject* o = GameObject::Create("O");
  GameObject::Destroy(o, 0.1f);
  // Four frames make 0.08 s, short of the 0.1 s delay; two more make 0.12 s, past it.
  engine.RunFrames(4, 0.02f);
  EXPECT_NE(GameObject::Find("O"), nullptr);
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(GameObject::Find("O"), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedInStartGetTheirOwnStartNextPass) {
  struct Spawner : Component {
    void Start() override {
      Calls().push_back("spawner.Start");
      // Creating the object here wakes it inside the spawner's Start; its own Start then follows
      // within the same Tick, before Update.
      AddRecorder(GameObject::Create("Spawned"), "s");
    }
  };
  GameObject::Create("O")->AddComponent<Spawner>();
  engine.Tick(0.01f);
  EXPECT_EQ(Calls(),
            (Calls_t{"spawner.Start", "s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

}  // namespace
}  // namespace pv::test
