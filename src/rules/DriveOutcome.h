#pragma once
// What the rules report to whoever runs the drive (the game controller): a lesson failed by a rule
// and a route instruction passed. The runner installs itself while it lives; without one the rules
// only score.
#include <string>

namespace pv {

class DriveOutcome {
 public:
  virtual ~DriveOutcome() = default;

  // Ends the drive with a failure: `reason` is the text shown (already localized), `xp` the points
  // added to the player's total (usually negative).
  virtual void LevelFailed(const std::string& reason, int xp) = 0;
  // One instruction volume was left the way it asked.
  virtual void InstructionPassed() = 0;

  // The runner of the current drive, or null.
  static DriveOutcome* Current() { return current; }
  // Installs a runner; Clear(runner) removes it only if it is still the one installed.
  static void Install(DriveOutcome* runner) { current = runner; }
  static void Clear(DriveOutcome* runner) {
    if (current == runner) current = nullptr;
  }

 private:
  static inline DriveOutcome* current = nullptr;
};

}  // namespace pv
