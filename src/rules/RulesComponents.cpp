/*
 * Registers the rule components by name, along with those fields that can be set by name. A member
 * left out of a chain keeps its code default until the component fills it in, as OvertakeChecker
 * does with layermask and blinkers. The two name tables come first because Instruction's enum
 * fields use them.
 */
#include "rules/RulesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/BlinkerController.h"
#include "rules/Instruction.h"
#include "rules/InstructionDetect.h"
#include "rules/OvertakeChecker.h"
#include "rules/Score.h"
#include "rules/SemaphoreDetect.h"
#include "rules/SpeedLimit.h"
#include "rules/SpeedLimitDetect.h"
#include "rules/StopController.h"
#include "rules/StopDetect.h"
#include "rules/UIEventMessage.h"

namespace pv {

void RegisterRulesComponents() {
  auto& r = ComponentRegistry::Get();
  // Lets Instruction's gate be given as a word; a value added to Intersection::Gate needs an entry
  // here to be nameable.
  const std::vector<std::pair<std::string, Intersection::Gate>> gates = {{"GATE0", Intersection::GATE0},
                                                                         {"GATE1", Intersection::GATE1},
                                                                         {"GATE2", Intersection::GATE2},
                                                                         {"GATE3", Intersection::GATE3}};
  // Each name carries its value, so the order of the list does not define the numbers.
  const std::vector<std::pair<std::string, Intersection::Direction>> directions = {
      {"BACK", Intersection::BACK},
      {"LEFT", Intersection::LEFT},
      {"FORWARD", Intersection::FORWARD},
      {"RIGHT", Intersection::RIGHT}};

  // No fields: Score looks for its banner on its own object in Awake, so UIEventMessage belongs on
  // the same object.
  r.Register<Score>("Score");
  // The widget fields may stay unset, as the banner tests each one before using it.
  r.Register<UIEventMessage>("UIEventMessage")
      .Field("animationSpeed", &UIEventMessage::animationSpeed)
      .Field("stillTime", &UIEventMessage::stillTime)
      .Field("canvasGroup", &UIEventMessage::canvasGroup)
      .Field("text", &UIEventMessage::text)
      .Field("icon", &UIEventMessage::icon)
      .Field("iconBadge", &UIEventMessage::iconBadge);
  r.Register<Instruction>("Instruction")
      .Field("blinkersOnly", &Instruction::blinkersOnly)
      .EnumField("gate", &Instruction::gate, gates)
      .EnumField("direction", &Instruction::direction, directions)
      .Field("forward", &Instruction::forward)
      .Field("left", &Instruction::left)
      .Field("right", &Instruction::right);
  r.Register<InstructionDetect>("InstructionDetect");
  r.Register<StopController>("StopController");
  r.Register<StopDetect>("StopDetect");
  // No fields: the controller and the entry gate are picked up when a volume is entered.
  r.Register<SemaphoreDetect>("SemaphoreDetect");
  r.Register<SpeedLimit>("SpeedLimit").Field("speedLimit", &SpeedLimit::speedLimit);
  // The volume's speedLimit is the limit it imposes; the detector's is the one in force until the
  // first volume is entered.
  r.Register<SpeedLimitDetect>("SpeedLimitDetect").Field("speedLimit", &SpeedLimitDetect::speedLimit);
  r.Register<BlinkerController>("BlinkerController")
      .Field("blinkTime", &BlinkerController::blinkTime)
      .Field("rotationDeltaTreshold", &BlinkerController::rotationDeltaTreshold)
      .Field("disabled", &BlinkerController::disabled);
  // layermask is not offered here, so the "Traffic" default from Awake applies unless code sets
  // another mask.
  r.Register<OvertakeChecker>("OvertakeChecker")
      .Field("radar", &OvertakeChecker::radar)
      .Field("frontDistance", &OvertakeChecker::frontDistance)
      .Field("rightDistance", &OvertakeChecker::rightDistance)
      .Field("resetTime", &OvertakeChecker::resetTime);
}

}  // namespace pv
