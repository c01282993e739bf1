#include "core/play/BannerWatcher.h"

#include "rules/UIEventMessage.h"

namespace pv {

void BannerWatcher::Poll(double time) {
  UIEventMessage* banner = UIEventMessage::Instance;
  if (!banner) {
    wasStopped = true;
    readySeen = false;
    return;
  }
  using State = UIEventMessage::State;
  switch (banner->state) {
    case State::READY:
      // Shown this frame, not yet animated; a second text before the first step replaced it.
      if (!readySeen || banner->message != lastText) messages.push_back(banner->message);
      readySeen = true;
      break;
    case State::RUNNING:
      if (readySeen)
        readySeen = false;  // the show seen as READY, now animating
      else if (wasStopped || banner->message != lastText || banner->stillTime > lastStill)
        messages.push_back(banner->message);
      break;
    case State::STOPPED:
      readySeen = false;
      break;
  }
  times.resize(messages.size(), time);
  wasStopped = banner->state == State::STOPPED;
  lastText = banner->message;
  lastStill = banner->stillTime;
}

}  // namespace pv
