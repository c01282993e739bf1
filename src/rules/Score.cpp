#include "rules/Score.h"

#include <algorithm>
#include <cstdlib>

#include "platform/scene/GameObject.h"
#include "rules/UIEventMessage.h"
#include "sound/Sounds.h"

namespace pv {

Score* Score::Instance = nullptr;

void Score::Awake() {
  Instance = this;
  messageController = GetComponent<UIEventMessage>();
}

void Score::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Score::Update() {
  ConsumeEvents();
}

void Score::ConsumeEvents() {
  if (events.empty()) return;
  if (messageController && messageController->state != UIEventMessage::State::STOPPED) return;
  Event e = std::move(events.top());
  events.pop();
  xp += e.xp;
  if (e.xp < 0) {
    ++violationCount;
    Sounds::PlayWarning();
    if (messageController) messageController->Show(e.message, UIEventMessage::RED);
  } else if (messageController) {
    messageController->Show(e.message, UIEventMessage::GREEN);
  }
}

std::string Score::Message(int points, const std::string& ruleText) {
  return std::string(points < 0 ? "-" : "+") + std::to_string(std::abs(points)) + " 得分 " + ruleText + "!";
}

void Score::Push(int points, const std::string& ruleText) {
  PushEvent(Event::Create(points, Message(points, ruleText)));
}

void Score::PushEvent(Event event) {
  if (Instance) Instance->events.push(std::move(event));
}

int Score::StarsFor(int violations) {
  return std::clamp(MAX_STARS - violations, 0, MAX_STARS);
}

}  // namespace pv
