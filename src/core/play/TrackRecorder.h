#pragma once
// Writes a drive as an input track (the format InputScript reads): an entry at each frame where the
// held pedals or steering change or a button is pressed, with the frame's time. Played back with the
// same frame time from the same start, the track gives the same drive.
#include <string>
#include <vector>

#include "core/play/InputScript.h"

namespace pv {

class TrackRecorder {
 public:
  // The input held for the frame starting at `time` (game seconds) and that frame's presses.
  void Note(double time, const CarInput& held, const std::vector<InputScript::Press>& presses);
  // The track as JSON text; `duration` is how long it lasts.
  std::string ToText(double duration) const;
  bool Write(const std::string& path, double duration, std::string& error) const;
  size_t Size() const { return entries.size(); }

 private:
  std::vector<InputScript::Entry> entries;
  CarInput last;
  bool any = false;
};

}  // namespace pv
