/*
 * Judges how the car passes through an instruction volume. Entry records the volume, the gate and
 * the instruction; Update then notes the first blinker used, and exit compares the way taken with
 * both. A judged pass is scored or failed, the volume is switched off and the state is cleared for
 * the next one.
 */
#include "rules/InstructionDetect.h"

#include "core/hud/GameUI.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "rules/BlinkerController.h"
#include "rules/DriveOutcome.h"
#include "rules/Instruction.h"
#include "rules/RuleSupport.h"
#include "rules/Score.h"

namespace pv {

void InstructionDetect::Awake() {
  rules::RemoveInFreeRide(this);
}

void InstructionDetect::Start() {
  // A controller that is already assigned is kept; otherwise the whole car is searched from its
  // root.
  if (!blinkers) blinkers = transform->Root()->gameObject->GetComponentInChildren<BlinkerController>();
}

// FORWARD doubles as "no blinker", both here and in usedBlinker, so a missing controller reads the
// same as a blinker that is off.
Intersection::Direction InstructionDetect::GetActiveBlinker() const {
  if (!blinkers) return Intersection::FORWARD;
  switch (blinkers->activeBlinker) {
    case BlinkerController::Blinker::LEFT:
      return Intersection::LEFT;
    case BlinkerController::Blinker::RIGHT:
      return Intersection::RIGHT;
    case BlinkerController::Blinker::OFF:
      break;
  }
  return Intersection::FORWARD;
}

void InstructionDetect::Update() {
  // The first blinker seen inside stays recorded, even if it is switched off later.
  if (enterDone && usedBlinker == Intersection::FORWARD) usedBlinker = GetActiveBlinker();
}

void InstructionDetect::OnTriggerEnter(Collider* other) {
  // One volume is followed at a time: while an entry is recorded, entering another is ignored.
  if (enterDone || !other->gameObject->CompareTag(Instruction::TAG)) return;
  instruction = other->GetComponent<Instruction>();
  // The gate comes from the point on the volume's bounds nearest the car, taken relative to the
  // volume's transform. Exit uses the same calculation, so the two gates can be compared.
  enterGatePosition = other->ClosestPointOnBounds(transform->Position());
  enter =
      static_cast<Intersection::Gate>(Intersection::CalculateGateIndex(*other->transform, enterGatePosition));
  entered = other->gameObject;
  enterDone = true;
  if (GameUI* ui = GameUI::Instance; ui && instruction && !instruction->blinkersOnly) {
    const Intersection::Direction d = instruction->direction;
    ui->ShowInstruction(d == Intersection::LEFT ? -1 : d == Intersection::RIGHT ? 1 : 0);
  }
}

void InstructionDetect::OnTriggerExit(Collider* other) {
  // Only the volume whose entry was recorded is judged; leaving one never entered (the car
  // spawned inside it, or an overlapping neighbour) would judge a made-up entry.
  if (!enterDone || other->gameObject != entered) return;
  exitGatePosition = other->ClosestPointOnBounds(transform->Position());
  exit =
      static_cast<Intersection::Gate>(Intersection::CalculateGateIndex(*other->transform, exitGatePosition));
  // Backing out through the entry gate judges nothing; the entry stays armed.
  if (exit == enter) return;

  const Intersection::Direction direction = Intersection::DirectionOf(enter, exit);
  DriveOutcome* game = DriveOutcome::Current();
  // With no Instruction component, or with blinkersOnly set, the way taken is not judged, but the
  // blinker still is.
  if (instruction && !instruction->blinkersOnly) {
    if (direction == instruction->direction) {
      rules::Push(Score::SCORE_INSTRUCTION, LANG::Key::FOLLOWING_INSTRUCTIONS);
    } else if (game) {
      game->LevelFailed(rules::Text(LANG::Key::NOT_FOLLOWING_INSTRUCTIONS) + "!", -250);
    }
    instruction = nullptr;
  }
  // Going straight neither earns nor costs blinker points. On a left turn a recorded LEFT earns
  // SCORE_BLINKER, while RIGHT or no blinker loses the same amount.
  if (direction != Intersection::FORWARD) {
    if (usedBlinker == direction)
      rules::Push(Score::SCORE_BLINKER, LANG::Key::BLINKER_USAGE);
    else
      rules::Push(-Score::SCORE_BLINKER, LANG::Key::WRONG_BLINKER_USAGE);
  }
  // Switching the volume off keeps it from being judged a second time.
  other->gameObject->SetActive(false);
  if (GameUI::Instance) GameUI::Instance->HideInstruction();
  if (game) game->InstructionPassed();
  // The recorded blinker must be cleared along with the entry, or it would count towards the next
  // volume.
  usedBlinker = Intersection::FORWARD;
  enterDone = false;
  entered = nullptr;
}

}  // namespace pv
