/*
 * Checks that the rule detectors exist only where rules are judged. The same five components are
 * added to a new object under each game mode, and after one frame the test looks at which of them
 * are still attached.
 */
#include "RulesFixture.h"
#include "rules/InstructionDetect.h"
#include "rules/OvertakeChecker.h"
#include "rules/SemaphoreDetect.h"
#include "rules/SpeedLimitDetect.h"
#include "rules/StopDetect.h"

namespace pv::test {
namespace {

using Mode = PlayerSelection::GameMode;

class FreeRideRulesTest : public RulesFixture {};

// No rule is judged in free ride: every detector removes itself there, and stays otherwise.
TEST_F(FreeRideRulesTest, DetectorsRemoveThemselvesOnlyInFreeRide) {
  // Career is the control case: it shows that the detectors go because of the mode, not for lack
  // of something in this bare scene.
  for (Mode mode : {Mode::CAREER, Mode::FREE_RIDE}) {
    SetMode(mode);
    GameObject* o = GameObject::Create("Detectors");
    o->AddComponent<InstructionDetect>();
    o->AddComponent<StopDetect>();
    o->AddComponent<SemaphoreDetect>();
    o->AddComponent<SpeedLimitDetect>();
    o->AddComponent<OvertakeChecker>();
    // The mode has to be set before this frame, in which the detectors decide whether to stay.
    Frames(1);
    const bool kept = mode != Mode::FREE_RIDE;
    EXPECT_EQ(o->GetComponent<InstructionDetect>() != nullptr, kept) << int(mode);
    EXPECT_EQ(o->GetComponent<StopDetect>() != nullptr, kept) << int(mode);
    EXPECT_EQ(o->GetComponent<SemaphoreDetect>() != nullptr, kept) << int(mode);
    EXPECT_EQ(o->GetComponent<SpeedLimitDetect>() != nullptr, kept) << int(mode);
    EXPECT_EQ(o->GetComponent<OvertakeChecker>() != nullptr, kept) << int(mode);
  }
}

}  // namespace
}  // namespace pv::test
