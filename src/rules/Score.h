#pragma once
// The drive's score and its event feed. Detectors push finished events onto `events`; the score
// takes the newest one per frame once the banner is idle, adds its points and counts a negative
// one as a violation. Producers never touch `xp` or `violationCount`.
#include <stack>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class UIEventMessage;

class Score : public Component {
 public:
  struct Event {
    int xp = 0;           // experience points; negative = penalty, 0 = pure notice
    std::string message;  // complete text as shown

    static Event Create(int xp, std::string message) { return Event{xp, std::move(message)}; }
  };

  // Point values; detectors negate them for penalties.
  static constexpr int SCORE_SEATBELT = 10;
  static constexpr int SCORE_SPEEDLIMIT = 50;
  static constexpr int SCORE_RED_CROSSING = 80;
  static constexpr int SCORE_STOP = 70;
  static constexpr int SCORE_CRASH = 100;
  static constexpr int SCORE_BLINKER = 40;
  static constexpr int SCORE_INSTRUCTION = 30;
  static constexpr int SCORE_OVERTAKING = 40;
  static constexpr int SCORE_CHECKPOINT = 158;
  static constexpr int MAX_STARS = 3;
  // Lines of the drive's report beyond which the rest is summed up in one line.
  static constexpr size_t REPORT_LINES = 12;

  // Every event pushed during the drive, oldest first, with its game time since the scene began;
  // `counted` once the score took it (the rest still wait for the banner).
  struct Entry {
    double time = 0;
    Event event;
    bool counted = false;
  };

  // The score of the game scene; set in Awake, cleared in OnDestroy.
  static Score* Instance;

  int xp = 0;
  int violationCount = 0;
  std::stack<Event> events;  // pending, newest on top
  std::vector<Entry> log;
  // When the drive began (the start button), seconds since the scene began; the report counts
  // from here.
  double driveStart = 0;
  Ref<UIEventMessage> messageController;  // found on the score's own object in Awake

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Takes at most one event, and only while the banner is idle (stopped or absent).
  void ConsumeEvents();
  // The drive begins now: the report's times count from this moment.
  void StartDrive();

  // The message form every rule uses: sign, amount, " 得分 ", the rule text, "!".
  // Negative points give "-" and the amount; zero and positive give "+".
  static std::string Message(int points, const std::string& ruleText);
  // Pushes Event(points, Message(points, ruleText)) onto the live score; nothing without one.
  static void Push(int points, const std::string& ruleText);
  // Pushes a ready-made event onto the live score; nothing without one.
  static void PushEvent(Event event);
  // What happened in the drive, one line an event: its time (m:ss since the drive began), its message, and
  // "…" for one that still waited for the banner (listed, not counted).
  std::string Report() const;
  static std::string FormatTime(double seconds);
  // Stars earned with this many violations: 3 - violations, clamped to 0..3.
  static int StarsFor(int violations);
};

}  // namespace pv
