/*
 * Checks how long engines and their modules live and what the static Current calls return
 * meanwhile. Recording modules write to a shared log from their destructors, which is read once
 * their engine has gone. Other tests end several engines out of order and ask when an engine
 * counts as drawing frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameViewer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace pv {
namespace {

std::vector<std::string>& Log() {
  // The list is shared by the whole process and outlives each engine, so a test has to clear it
  // before use.
  static std::vector<std::string> log;
  return log;
}

// Notes its end and which modules its engine still finds at that moment.
template <int N>
struct Recording : EngineModule {
  ~Recording() override {
    // This relies on the engine still being current while its modules are destroyed; there is no
    // null check.
    Engine* e = Engine::Current();
    std::string seen;
    // A module that is ending is no longer found itself, so module 2 sees "01" and module 0 sees
    // nothing.
    if (e->GetModule<Recording<0>>()) seen += "0";
    if (e->GetModule<Recording<1>>()) seen += "1";
    if (e->GetModule<Recording<2>>()) seen += "2";
    Log().push_back(std::to_string(N) + " ends, sees " + seen);
  }
};

TEST(EngineModules, GoInTheReverseOrderOfTheirAdding) {
  Log().clear();
  {
    Engine engine;
    engine.AddModule<Recording<0>>();
    engine.AddModule<Recording<1>>();
    engine.AddModule<Recording<2>>();
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"2 ends, sees 01", "1 ends, sees 0", "0 ends, sees "}));
}

// Engines (and their physics worlds) that end in any order never leave a freed one current.
TEST(EngineModules, TheCurrentEngineAndWorldAreAlwaysAlive) {
  // Held by pointers, the engines can be ended in any order, which plain local variables would not
  // allow.
  auto outer = std::make_unique<Engine>();
  outer->AddModule<PhysicsWorld>();
  auto bare = std::make_unique<Engine>();
  EXPECT_EQ(PhysicsWorld::Current(), nullptr) << "an engine without a world does not reach another's";
  auto inner = std::make_unique<Engine>();
  PhysicsWorld* innerWorld = &inner->AddModule<PhysicsWorld>();
  EXPECT_EQ(PhysicsWorld::Current(), innerWorld);

  outer.reset();  // the oldest goes first
  EXPECT_EQ(Engine::Current(), inner.get());
  EXPECT_EQ(PhysicsWorld::Current(), innerWorld);
  // The current engine falls back to the newest one still alive. That is bare, which has no world,
  // so the current world becomes null.
  inner.reset();
  EXPECT_EQ(Engine::Current(), bare.get());
  EXPECT_EQ(PhysicsWorld::Current(), nullptr) << "not the world of an engine that is gone";
  bare.reset();
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
}

TEST(EngineModules, FramesAreDrawnOnceAModuleRendersThem) {
  Engine engine;
  engine.AddModule<PhysicsWorld>();
  EXPECT_FALSE(engine.DrawsFrames()) << "a world steps, it draws nothing";
  engine.AddModule<test::FrameViewer>();
  EXPECT_TRUE(engine.DrawsFrames());
}

}  // namespace
}  // namespace pv
