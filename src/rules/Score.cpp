/*
 * Collects score events and applies them one at a time, in step with the banner. The static Push
 * and PushEvent write to the live Instance and store each event twice: in the log for the report
 * and on the stack for scoring. Update then pops the newest event once the banner is idle, marks
 * its log entry, adds its points and shows it.
 */
#include "rules/Score.h"

#include <algorithm>
#include <cstdlib>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "rules/UIEventMessage.h"
#include "sound/Sounds.h"

namespace pv {

Score* Score::Instance = nullptr;

namespace {
// Zero point for both the log times and driveStart, so subtracting one from the other in Report is
// valid; Awake sets it anew for each score.
double sceneStart = 0;
}  // namespace

void Score::Awake() {
  Instance = this;
  sceneStart = Time::GameTime();
  messageController = GetComponent<UIEventMessage>();
}

void Score::OnDestroy() {
  // The test keeps a score that is destroyed late from clearing the pointer of a newer one.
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
  // The stack hands out the newest first: mark the newest uncounted entry that matches.
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (!it->counted && it->event.xp == e.xp && it->event.message == e.message) {
      it->counted = true;
      break;
    }
  xp += e.xp;
  // A zero-point notice takes the green branch and is no violation.
  if (e.xp < 0) {
    ++violationCount;
    Sounds::PlayWarning();
    if (messageController) messageController->Show(e.message, UIEventMessage::RED);
  } else if (messageController) {
    messageController->Show(e.message, UIEventMessage::GREEN);
  }
}

void Score::StartDrive() {
  driveStart = Time::GameTime() - sceneStart;
}

std::string Score::Message(int points, const std::string& ruleText) {
  return std::string(points < 0 ? "-" : "+") + std::to_string(std::abs(points)) + " 得分 " + ruleText + "!";
}

void Score::Push(int points, const std::string& ruleText) {
  PushEvent(Event::Create(points, Message(points, ruleText)));
}

void Score::PushEvent(Event event) {
  if (!Instance) return;
  // The log copies the event before the next line moves it; in the reverse order the logged
  // message could be empty.
  Instance->log.push_back({Time::GameTime() - sceneStart, event, false});
  Instance->events.push(std::move(event));
}

std::string Score::FormatTime(double seconds) {
  // Negated so that NaN becomes 0 too. Events logged before the drive began have negative times
  // and print as 0:00; 75.9 prints as 1:15.
  if (!(seconds >= 0)) seconds = 0;
  const long s = static_cast<long>(seconds);
  std::string sec = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (sec.size() < 2 ? "0" : "") + sec;
}

std::string Score::Report() const {
  std::string out;
  // One line is kept for the remainder: 12 entries print in full, while 13 print as 11 lines and
  // "+2 …".
  const size_t shown = log.size() > REPORT_LINES ? REPORT_LINES - 1 : log.size();
  for (size_t i = 0; i < shown; ++i) {
    const Entry& e = log[i];
    if (!out.empty()) out += "\n";
    out += FormatTime(e.time - driveStart) + "  " + e.event.message;
    if (!e.counted) out += "\u00A0\u2026";  // kept on the line it marks
  }
  if (shown < log.size()) out += "\n+" + std::to_string(log.size() - shown) + " \u2026";
  return out;
}

int Score::StarsFor(int violations) {
  return std::clamp(MAX_STARS - violations, 0, MAX_STARS);
}

}  // namespace pv
