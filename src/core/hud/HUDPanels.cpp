/*
 * Builds the centred panels of the game scene: start, paused, level completed, game completed,
 * level failed and race result. Build creates each one hidden, fills it through the small helpers
 * above it and stores in GameUI the parts that others write or switch later. Buttons get no
 * behaviour here: each is handed to the caller's wire with a Press value. The canvas is the
 * GameUI's own object, and the resume button also goes to HUDKeys so that the pause key can reach
 * it.
 */
#include "core/hud/HUDPanels.h"

#include <string>

#include "core/hud/GameUI.h"
#include "core/hud/HUDKeys.h"
#include "core/hud/HUDWidgets.h"
#include "core/hud/LevelStars.h"
#include "localization/TextLocalizator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

namespace {
using W = HUDWidgets;
using AL = Text::Alignment;
using Press = HUDBuilder::Press;
// Anchors are fractions of the parent with y growing upward, so offsets from TOP are negative and
// offsets from BOTTOM positive.
const Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0};
const Color STAR{1.0f, 0.82f, 0.2f, 1}, UNLIT{1, 1, 1, 0.25f}, BAD{1.0f, 0.45f, 0.35f, 1};

// The last argument creates the panel inactive; without it all the panels would lie over each
// other as soon as the scene is built.
GameObject* Panel(const std::string& name, GameObject* canvas, Vector2 size) {
  GameObject* p = W::Place(name, canvas, CENTRE, {0, 0}, size, false);
  W::Frame(p, {0.06f, 0.08f, 0.12f, 0.88f});
  return p;
}

Text* Title(GameObject* panel, LANG::Key key) {
  return W::Localized(W::Place("Title", panel, TOP, {0, -18}, {600, 56}), key, 40);
}

// A row of buttons along the bottom of a panel, centred, in the order given.
GameObject* Buttons(GameObject* panel, bool active = true) {
  // An inactive row stays hidden even when its panel is shown, so whoever shows such a panel must
  // switch the row on as well.
  return W::Place("Buttons", panel, BOTTOM, {0, 20}, {600, 80}, active);
}

Button* Action(GameObject* row, const std::string& name, int index, int count, const char* icon,
               const HUDBuilder::Wire& wire, Press press) {
  const float step = 140;
  // Centres the row whatever its length: three buttons land at -140, 0 and 140, two at -70 and 70,
  // one at 0. Dividing by an integer 2 would put a pair at 0 and 140. Buttons 120 wide at this
  // step leave gaps of 20.
  float x = (index - (count - 1) / 2.0f) * step;
  Button* b = W::IconButton(name, row, CENTRE, {x, 0}, {120, 72}, icon, 40);
  wire(*b, press);
  return b;
}

LevelStars* Stars(GameObject* parent, Vector2 offset, float size) {
  // The width holds three stars set 1.15 sizes apart: at size 64 they sit at -73.6, 0 and 73.6 and
  // span 211.2 of the row's 217.6.
  GameObject* row = W::Place("Stars", parent, TOP, offset, {size * 3.4f, size});
  auto* stars = row->AddComponent<LevelStars>();
  for (int i = 0; i < 3; ++i) {
    Vector2 at{(i - 1) * size * 1.15f, 0};
    stars->starsOff.push_back(W::Label(W::Place("Off" + std::to_string(i), row, CENTRE, at, {size, size}),
                                       "\u2606", static_cast<int>(size), AL::MIDDLE_CENTER, UNLIT)
                                  ->gameObject);
    // The lit star takes the same place as the dim one but starts hidden, so a fresh row reads as
    // no stars. Both lists must grow together to keep their indices matched.
    stars->starsOn.push_back(
        W::Label(W::Place("On" + std::to_string(i), row, CENTRE, at, {size, size}, false), "\u2605",
                 static_cast<int>(size), AL::MIDDLE_CENTER, STAR)
            ->gameObject);
  }
  return stars;
}

// The list of the drive's events: small, left-aligned, shrinking to fit.
Text* EventList(GameObject* panel, float top) {
  GameObject* box = W::Place("Events", panel, TOP, {0, -top}, {620, 150});
  W::Frame(box, {0, 0, 0, 0.35f});
  Text* t = W::Label(W::Fill("List", box, 8), "", 18, AL::UPPER_LEFT);
  // Text starts at 18 and may not shrink below 10.
  t->resizeTextMinSize = 10;
  return t;
}

void BuildStart(GameUI& ui, GameObject* canvas, const HUDBuilder::Wire& wire) {
  ui.panelStart = Panel("PanelStart", canvas, {680, 400});
  // The controller writes the title (the lesson's name).
  ui.panelStartTitle = W::Label(W::Place("Title", ui.panelStart, TOP, {0, -18}, {620, 60}), "", 40);
  // The three lines sit 50 apart and are 46 high, so the last ends at 146 of the 160 available.
  ui.panelStarsExplanation = W::Place("StarsExplanation", ui.panelStart, TOP, {0, -100}, {620, 160});
  // Three, two and one stars, for no, one and two mistakes.
  for (int i = 0; i < 3; ++i) {
    std::string stars;
    // The two loops always add up to three characters: for i = 1, two filled stars and one hollow
    // one, next to a count of 1.
    for (int k = 0; k < 3 - i; ++k) stars += "\u2605";
    for (int k = 0; k < i; ++k) stars += "\u2606";
    GameObject* line =
        W::Place("Line" + std::to_string(i), ui.panelStarsExplanation, TOP, {0, -i * 50.0f}, {420, 46});
    W::Label(W::Place("Stars", line, {0, 0.5f}, {0, 0}, {200, 46}), stars, 36, AL::MIDDLE_LEFT, STAR);
    W::Label(W::Place("Mistakes", line, {1, 0.5f}, {0, 0}, {200, 46}),
             std::string("\u2716 ") + std::to_string(i), 30, AL::MIDDLE_RIGHT, BAD);
  }
  // Created inactive, so the title and the star rules can be on screen before the player is able
  // to start.
  ui.panelStartButtons = Buttons(ui.panelStart, false);
  // The caption is left empty because the TextLocalizator added below carries its key. At 260 wide
  // the button reaches x 130; the instructor button, 190 wide and centred on 235, begins at 140.
  Button* start = W::IconButton("StartButton", ui.panelStartButtons, CENTRE, {0, 0}, {260, 76}, "", 36,
                                {0.2f, 0.6f, 0.3f, 0.95f});
  W::CaptionOf(start)->gameObject->AddComponent<TextLocalizator>()->stringId = LANG::Key::LETS_GO;
  wire(*start, Press::START);
  // Beside it, hidden until the lesson has an instructor.
  Button* instructor = W::IconButton("InstructorButton", ui.panelStartButtons, CENTRE, {235, 0}, {190, 64},
                                     "", 22, {0.2f, 0.4f, 0.7f, 0.95f});
  W::CaptionOf(instructor)->gameObject->AddComponent<TextLocalizator>()->stringId =
      LANG::Key::INSTRUCTOR_DRIVES;
  wire(*instructor, Press::INSTRUCTOR);
  // Needs its own flag: switching on the button row would otherwise show this button too.
  instructor->gameObject->SetActive(false);
  ui.btnInstructor = instructor;
}

}  // namespace

// Every button created here is passed to wire during the call, so wire must be callable by then.
void HUDPanels::Build(GameUI& ui, const HUDBuilder::Wire& wire, HUDKeys& keys) {
  GameObject* canvas = ui.gameObject;
  BuildStart(ui, canvas, wire);

  ui.panelPaused = Panel("PanelPaused", canvas, {560, 260});
  Title(ui.panelPaused, LANG::Key::GAME_PAUSED);
  ui.panelPausedButtons = Buttons(ui.panelPaused);
  // HUDKeys tries this button first and skips it while the paused panel is hidden, which is how
  // one key can both pause and resume.
  keys.resume = Action(ui.panelPausedButtons, "Resume", 0, 3, "\u25B6", wire, Press::RESUME);
  Action(ui.panelPausedButtons, "Restart", 1, 3, "\u21BB", wire, Press::RESTART);
  Action(ui.panelPausedButtons, "Quit", 2, 3, "\u2715", wire, Press::QUIT);

  ui.panelLevelCompleted = Panel("PanelLevelCompleted", canvas, {680, 520});
  Title(ui.panelLevelCompleted, LANG::Key::LEVEL_COMPLETED);
  ui.completedStars = Stars(ui.panelLevelCompleted, {0, -80}, 64);
  ui.completedXP = W::Label(W::Place("XP", ui.panelLevelCompleted, TOP, {-110, -152}, {200, 50}), "", 36);
  ui.completedMoney = W::Label(W::Place("Money", ui.panelLevelCompleted, TOP, {110, -152}, {200, 50}), "", 36,
                               AL::MIDDLE_CENTER, STAR);
  // The list covers 210 to 360 from the top; the button row of this 520-high panel begins at 420.
  ui.completedEvents = EventList(ui.panelLevelCompleted, 210);
  ui.panelLevelCompletedButtons = Buttons(ui.panelLevelCompleted, false);
  Action(ui.panelLevelCompletedButtons, "Next", 0, 3, "\u21E8", wire, Press::NEXT_LEVEL);
  Action(ui.panelLevelCompletedButtons, "Restart", 1, 3, "\u21BB", wire, Press::RESTART);
  Action(ui.panelLevelCompletedButtons, "Quit", 2, 3, "\u2715", wire, Press::QUIT);

  ui.panelGameCompleted = Panel("PanelGameCompleted", canvas, {680, 320});
  Title(ui.panelGameCompleted, LANG::Key::DRIVING_SCHOOL_PASSED);
  W::Localized(W::Place("Message", ui.panelGameCompleted, TOP, {0, -90}, {620, 100}),
               LANG::Key::CONGRATULATIONS, 32);
  Action(Buttons(ui.panelGameCompleted), "Quit", 0, 1, "\u2715", wire, Press::QUIT);

  ui.panelLevelFailed = Panel("PanelLevelFailed", canvas, {680, 480});
  Title(ui.panelLevelFailed, LANG::Key::LEVEL_FAILED);
  ui.lblLevelFailedDetails = W::Label(W::Place("Details", ui.panelLevelFailed, TOP, {0, -84}, {620, 60}), "",
                                      30, AL::MIDDLE_CENTER, BAD);
  ui.lblLevelFailedXp = W::Label(W::Place("XP", ui.panelLevelFailed, TOP, {0, -142}, {300, 44}), "", 30);
  // Placed higher than on the completed panel because this one is only 480 high: the list ends at
  // 346 and the buttons begin at 380.
  ui.failedEvents = EventList(ui.panelLevelFailed, 196);
  ui.panelLevelFailedButtons = Buttons(ui.panelLevelFailed, false);
  Action(ui.panelLevelFailedButtons, "Restart", 0, 2, "\u21BB", wire, Press::RESTART);
  Action(ui.panelLevelFailedButtons, "Quit", 1, 2, "\u2715", wire, Press::QUIT);

  // The race result: my column on the left, the opponent's on the right.
  ui.panelMPCompleted = Panel("PanelMPCompleted", canvas, {720, 440});
  ui.panelMPCompletedMessage =
      W::Label(W::Place("Message", ui.panelMPCompleted, TOP, {0, -18}, {660, 56}), "", 40);
  ui.panelMPCompletedStars = Stars(ui.panelMPCompleted, {0, -80}, 52);
  // The labels are taken by reference so that the assignments reach the GameUI fields; by value,
  // those fields would stay empty.
  auto column = [&](float x, Ref<Text>& name, Ref<Text>& xp, Ref<Text>& money) {
    name = W::Label(W::Place("Name", ui.panelMPCompleted, TOP, {x, -150}, {300, 44}), "", 28);
    xp = W::Label(W::Place("XP", ui.panelMPCompleted, TOP, {x, -200}, {300, 44}), "", 32);
    money = W::Label(W::Place("Money", ui.panelMPCompleted, TOP, {x, -250}, {300, 44}), "", 32,
                     AL::MIDDLE_CENTER, STAR);
  };
  // Columns 300 wide centred on -170 and 170 leave 40 between them and stay within the panel's
  // half-width of 360.
  column(-170, ui.panelMPCompletedMyName, ui.panelMPCompletedXP, ui.panelMPCompletedMoney);
  column(170, ui.panelMPCompletedXPOpponentName, ui.panelMPCompletedXPOpponent,
         ui.panelMPCompletedMoneyOpponent);
  Action(Buttons(ui.panelMPCompleted), "Quit", 0, 1, "\u2715", wire, Press::QUIT);
}

}  // namespace pv
