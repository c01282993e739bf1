/*
 * Builds the main menu as a tree of objects under the screen's root. BuildMainMenu creates the
 * MainMenu component first, then passes it and the root to the helpers, which make the panels and
 * store the widgets the component needs in its fields. A button either gets a lambda that calls
 * its component or gets no handler here and is kept in a field. Later children of the root lie
 * over earlier ones, so the order of the helper calls is also the stacking order. The shop stands
 * apart on its own canvas and is built only once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/hud/HUDWidgets.h"
#include "localization/Localizator.h"
#include "menus/DesktopSettings.h"
#include "menus/MainMenu.h"
#include "menus/MenuScenes.h"
#include "menus/MenuWidgets.h"
#include "menus/Shop.h"
#include "menus/UIToggleButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/ReviewController.h"
#include "services/UpdateController.h"

namespace pv {

using W = HUDWidgets;
using M = MenuWidgets;
using K = LANG::Key;

namespace {

const Vector2 MIDDLE{0.5f, 0.5f};

// The list shows each language in its own words; the first table holds the Chinese texts.
const std::vector<std::string> LANGUAGE_NAMES = {"中文",     "Deutsch",  "Hrvatski", "Nederlands", "Español",
                                                 "Français", "Italiano", "Svenska",  "Türkçe",     "Русский"};

// Fullscreen, the window size and the key table.
void BuildDesktop(MainMenu& menu, GameObject* root) {
  // Panel returns the inner box, which takes the widgets. What gets shown or hidden is the box's
  // parent, so that is what the menu keeps, here and for the other panels made with Panel.
  GameObject* box = M::Panel("PanelDesktop", root, {1180, 660});
  menu.panelDesktop = box->transform->Parent()->gameObject;
  auto* page = box->AddComponent<DesktopSettings>();
  page->btnFullscreen = M::Toggle("Fullscreen", box, {-300, 270}, {300, 60}, "\u25A3 FULLSCREEN");
  page->btnFullscreen->deactivable = true;
  GameObject* list = W::Place("Size", box, MIDDLE, {150, 270}, {320, 60});
  W::Frame(list, {0.22f, 0.3f, 0.45f, 0.96f});
  page->dropdownSize = list->AddComponent<Dropdown>();
  page->dropdownSize->captionText = W::Label(W::Fill("Caption", list, 6), "", 26);
  const int actions = static_cast<int>(KeyBindings::Action::COUNT);
  for (int i = 0; i < actions; ++i) {
    // Two columns, the left one taking an odd row: 9 actions give half = 5, so rows 0 to 4 stand
    // left and 5 to 8 right. The modulo below starts the right column at the top again, as 5 % 5 =
    // 0 gives y = 190.
    const int half = (actions + 1) / 2;
    // Rows stand 58 apart while a column has at most 7 of them. From 8 on they share 460 units, as
    // in 460 / 8 = 57.5, so a longer key list keeps to the same height.
    const float step = std::min(58.0f, 460.0f / static_cast<float>(half));
    const float x = i < half ? -290.0f : 290.0f;
    const float y = 190.0f - step * static_cast<float>(i % half);
    Button* row = M::Action("Key" + std::to_string(i), box, MIDDLE, {x, y}, {560, 50}, std::string(),
                            [page, i] { page->OnKeyRowClicked(i); }, {0.2f, 0.24f, 0.32f, 0.96f});
    Text* caption = W::CaptionOf(row);
    caption->fontSize = caption->resizeTextMaxSize = 22;
    // Kept in creation order, so keyLabels[i] belongs to the same action number that row i passes
    // to OnKeyRowClicked.
    page->keyLabels.push_back(caption);
  }
  M::Close(box, {0.5f, 0}, {0, 20}, {240, 60}, menu.panelDesktop.Get());
}

// Has BuildDesktop add its panel before the last button is made, because that button needs the
// panel to exist. As a later child of the same root, the desktop panel opens over the settings.
void BuildSettings(MainMenu& menu, GameObject* root) {
  GameObject* box = M::Panel("PanelSettings", root, {760, 480});
  menu.panelSettings = box->transform->Parent()->gameObject;
  M::Title(box, K::SETTINGS);
  W::Label(W::Place("SoundLabel", box, MIDDLE, {-170, 90}, {300, 60}), "\u266A", 44);
  menu.btnSound = M::Toggle("Sound", box, {120, 90}, {220, 64}, "\u266A ON / OFF");
  menu.btnSound->deactivable = true;
  W::Localized(W::Place("LanguageLabel", box, MIDDLE, {-170, -10}, {300, 60}), K::LANGUAGE, 30);
  GameObject* list = W::Place("Language", box, MIDDLE, {120, -10}, {300, 64});
  W::Frame(list, {0.22f, 0.3f, 0.45f, 0.96f});
  auto* dropdown = list->AddComponent<Dropdown>();
  dropdown->captionText = W::Label(W::Fill("Caption", list, 6), "", 28);
  // The dropdown works by position: 0 is Chinese, 3 Dutch and 9 Russian. Reordering the names
  // would change what a chosen index means.
  dropdown->options = LANGUAGE_NAMES;
  menu.dropdownLanguage = dropdown;
  MainMenu* m = &menu;
  M::Action("Close", box, {0.5f, 0}, {130, 30}, {240, 68}, K::CLOSE, [m] { m->OnSettingsCloseClicked(); });
  BuildDesktop(menu, root);
  // The lambda copies this pointer, so it must be read after BuildDesktop has set the field; a
  // later change to the field would not reach the button.
  GameObject* desktop = menu.panelDesktop.Get();
  M::Action(
      "Desktop", box, {0.5f, 0}, {-130, 30}, {240, 68}, K::DESKTOP_SETTINGS,
      [desktop] { desktop->SetActive(true); }, W::ACCENT);
}

void BuildGameModes(MainMenu& menu, GameObject* root) {
  MainMenu* m = &menu;
  GameObject* box = M::Panel("PanelGameMode", root, {960, 420});
  menu.panelGameMode = box->transform->Parent()->gameObject;
  M::Title(box, K::PLAY);
  M::Action("Career", box, MIDDLE, {-300, 10}, {270, 170}, K::CAREER, [m] { m->OnCareerClicked(); });
  M::Action(
      "FreeRide", box, MIDDLE, {0, 10}, {270, 170}, K::FREE_RIDE, [m] { m->OnFreeDriveClicked(); },
      W::ACCENT);
  M::Action("Multiplayer", box, MIDDLE, {300, 10}, {270, 170}, K::MULTIPLAYER,
            [m] { m->OnMultiplayerClicked(); }, {0.7f, 0.35f, 0.15f, 0.96f});
  M::Action("Close", box, {0.5f, 0}, {0, 24}, {220, 60}, K::CLOSE, [m] { m->OnStartCloseClicked(); },
            {0.35f, 0.35f, 0.4f, 0.96f});

  GameObject* who = M::Panel("PanelCharacter", root, {700, 380});
  menu.panelCharacter = who->transform->Parent()->gameObject;
  M::Title(who, K::PLAYER_SELECTION);
  const char* faces[] = {"\u2642", "\u2640"};
  // The handler gets a zero-based id while the caption counts from one: i = 0 stands at x = -130,
  // shows 1 and passes 0. Capturing i by value matters, since the loop variable is gone when the
  // click comes.
  for (int i = 0; i < 2; ++i)
    M::Action(
        "Character" + std::to_string(i), who, MIDDLE, {-130.0f + 260.0f * i, 10}, {200, 170},
        std::string(faces[i]) + " " + std::to_string(i + 1), [m, i] { m->OnCharacterSelected(i); },
        W::ACCENT);
  menu.panelCharacterClose =
      M::Action("Close", who, {0.5f, 0}, {0, 24}, {220, 60}, K::CLOSE, nullptr, {0.35f, 0.35f, 0.4f, 0.96f});

  GameObject* sign = M::Panel("PanelSignIn", root, {640, 300});
  menu.panelSignIn = sign->transform->Parent()->gameObject;
  M::Title(sign, K::GO_ONLINE);
  menu.btnSignIn = M::Action("SignIn", sign, MIDDLE, {0, 0}, {300, 80}, K::SIGN_IN, nullptr);
  M::Close(sign, {0.5f, 0}, {0, 24}, {220, 60}, menu.panelSignIn.Get());
}

// The update prompt is a component of its own and gets its panel and button from here, so its
// Later click does not pass through MainMenu.
void BuildSmallPanels(Scene& scene, MainMenu& menu, GameObject* root) {
  MainMenu* m = &menu;
  // Under the exit question: Escape with the terms open asks over them.
  GameObject* tos = M::Panel("PanelTOS", root, {700, 340});
  menu.panelTOS = tos->transform->Parent()->gameObject;
  M::Title(tos, K::IMPORTANT);
  W::Localized(W::Place("Consent", tos, MIDDLE, {0, 25}, {620, 130}), K::CONSENT, 30);
  menu.btnTOSAccept = M::Action("Accept", tos, {0.5f, 0}, {130, 30}, {220, 70}, K::ACCEPT, nullptr);
  menu.btnTOSWeb =
      M::Action("Web", tos, {0.5f, 0}, {-130, 30}, {220, 70}, K::TERMS_OF_USE, nullptr, W::ACCENT);

  GameObject* exit = M::Panel("PanelExit", root, {600, 300});
  menu.panelExit = exit->transform->Parent()->gameObject;
  M::Title(exit, K::EXIT_GAME);
  M::Action("Yes", exit, MIDDLE, {-130, -30}, {220, 80}, K::YES, [m] { m->OnExitConfirmed(); },
            {0.75f, 0.2f, 0.2f, 0.96f});
  // No needs no menu method, only the panel hidden. The pointer is to the parent, not the box:
  // hiding the box alone would leave the parent in place over the menu.
  GameObject* exitCover = menu.panelExit.Get();
  M::Action("No", exit, MIDDLE, {130, -30}, {220, 80}, K::NO, [exitCover] { exitCover->SetActive(false); });

  GameObject* update = M::Panel("PanelUpdate", root, {640, 300});
  menu.panelUpdate = update->transform->Parent()->gameObject;
  M::Title(update, K::UPDATE_AVAILABLE);
  // The prompt listens on an object that stays enabled while its panel is hidden.
  auto* prompt = scene.CreateObject("UpdatePrompt")->AddComponent<UpdateController>();
  prompt->updatePanel = menu.panelUpdate;
  prompt->updateButton = M::Action("Now", update, MIDDLE, {-130, -30}, {240, 80}, K::UPDATE_NOW, nullptr);
  M::Action(
      "Later", update, MIDDLE, {130, -30}, {240, 80}, K::UPDATE_LATER, [prompt] { prompt->OnCloseClicked(); },
      W::ACCENT);
  // Gets no children here: BuildReview puts its dialogs under a separate object.
  menu.panelReview = W::Fill("PanelReview", root, 0, false);
}

// The review prompt: a question, then a request to rate or a feedback field.
void BuildReview(Scene& scene, GameObject* root) {
  auto* review = scene.CreateObject("Review")->AddComponent<ReviewController>();
  // Must be set before the first call of dialog, which parents each box to it. One black layer at
  // 0.6 opacity thus serves all three dialogs.
  review->uiReview = W::Fill("UIReview", root, 0, false);
  review->uiReview->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
  auto dialog = [&](const char* name, K title, Vector2 size) {
    GameObject* box = W::Place(name, review->uiReview, MIDDLE, {0, 0}, size, false);
    W::Frame(box, M::PANEL);
    M::Title(box, title);
    return box;
  };
  review->questionDialog = dialog("Question", K::DO_YOU_LIKE_THIS_GAME, {720, 300});
  review->questionOk =
      M::Action("Yes", review->questionDialog, MIDDLE, {-130, -30}, {220, 80}, K::YES, nullptr);
  review->questionNok = M::Action("No", review->questionDialog, MIDDLE, {130, -30}, {220, 80}, K::NO, nullptr,
                                  {0.6f, 0.3f, 0.2f, 0.96f});
  review->positiveDialog = dialog("Positive", K::LEAVE_RATING, {720, 300});
  review->positiveOk =
      M::Action("Rate", review->positiveDialog, MIDDLE, {-130, -30}, {220, 80}, K::YES, nullptr);
  review->positiveClose =
      M::Action("Close", review->positiveDialog, MIDDLE, {130, -30}, {220, 80}, K::CLOSE, nullptr, W::ACCENT);
  review->negativeDialog = dialog("Negative", K::HELP_US_IMPROVE, {820, 420});
  GameObject* field = W::Place("Text", review->negativeDialog, MIDDLE, {0, 20}, {700, 140});
  field->AddComponent<Image>();
  review->negativeText = field->AddComponent<InputField>();
  // The input field shows its text through this label, aligned to the upper left so that long
  // feedback starts in the corner of the 700 by 140 field.
  review->negativeText->textComponent =
      W::Label(W::Fill("Text", field, 8), "", 26, Text::Alignment::UPPER_LEFT, {0, 0, 0, 1});
  review->negativeOk =
      M::Action("Send", review->negativeDialog, {0.5f, 0}, {-130, 30}, {220, 72}, K::DONE, nullptr);
  review->negativeClose = M::Action("Close", review->negativeDialog, {0.5f, 0}, {130, 30}, {220, 72},
                                    K::CLOSE, nullptr, W::ACCENT);
}

// The rating reward's offer and notice, on their own canvas: they outlive the menu.
void BuildShop(Scene& scene) {
  // On a later visit to the menu the earlier shop is still there; without this return a second
  // offer and notice would be built beside the first.
  if (Shop::Instance) return;
  GameObject* root = scene.CreateObject("Shop");
  root->AddComponent<Canvas>()->sortingOrder = 20;
  auto* shop = root->AddComponent<Shop>();
  // Both panels hang from the shop's own root and the handlers capture only shop: a pointer to a
  // menu object would dangle once the menu scene is gone.
  GameObject* offer = M::Panel("PanelHaoPing", root, {700, 300});
  shop->m_PanelHaoPing = offer->transform->Parent()->gameObject;
  M::Title(offer, K::LEAVE_RATING);
  M::Action("Rate", offer, MIDDLE, {-130, -30}, {220, 80}, K::YES, [shop] { shop->startHaoPing(); });
  M::Action(
      "Later", offer, MIDDLE, {130, -30}, {220, 80}, K::CLOSE, [shop] { shop->hideHaopingPanel(); },
      W::ACCENT);
  GameObject* notice = M::Panel("PanelHaoPingCallBack", root, {700, 300});
  shop->m_PanelHaoPingCallBack = notice->transform->Parent()->gameObject;
  M::Title(notice, K::THANK_YOU);
  M::Action("Ok", notice, {0.5f, 0}, {0, 30}, {220, 70}, K::DONE, [shop] { shop->haoPingCallBackTip(); });
}

}  // namespace

// Puts the logo, the XP label and the buttons on the root first, so that the panels added
// afterwards cover them. Always returns true.
bool MenuScenes::BuildMainMenu(Scene& scene) {
  GameObject* root = M::Screen(scene)->transform->Find("Root")->gameObject;
  auto* menu = scene.CreateObject("MainMenu")->AddComponent<MainMenu>();
  MainMenu* m = menu;
  W::Label(W::Place("Logo", root, {0.5f, 1}, {0, -60}, {1000, 130}), "PAVOLETTE", 96);
  W::Label(W::Place("XPCaption", root, {0, 1}, {30, -24}, {260, 40}), "XP", 26, Text::Alignment::MIDDLE_LEFT);
  menu->lblXP =
      W::Label(W::Place("XP", root, {0, 1}, {80, -24}, {260, 40}), "0", 30, Text::Alignment::MIDDLE_LEFT);
  M::Action("Play", root, MIDDLE, {0, 10}, {380, 110}, K::PLAY, [m] { m->OnPlayClicked(); });
  M::Action(
      "Settings", root, MIDDLE, {-100, -120}, {180, 70}, K::SETTINGS, [m] { m->OnSettingsClicked(); },
      W::ACCENT);
  M::Action(
      "Contact", root, MIDDLE, {100, -120}, {180, 70}, K::CONTACT, [m] { m->OnContactClicked(); }, W::ACCENT);
  // The cross takes the same way as Escape, through OnBack, so it asks before leaving instead of
  // quitting at once.
  M::Action("Exit", root, {1, 1}, {-24, -24}, {72, 72}, "\u2715", [m] { m->OnBack(); },
            {0.6f, 0.2f, 0.2f, 0.96f});
  // The maker's pages, bottom right.
  M::Action(
      "Web", root, {1, 0}, {-400, 24}, {170, 56}, "www", [m] { m->OnWebClicked(); }, W::ACCENT);
  M::Action("Instagram", root, {1, 0}, {-215, 24}, {170, 56}, "Instagram", [m] { m->OnInstagramClicked(); },
            {0.75f, 0.25f, 0.5f, 0.96f});
  M::Action("Facebook", root, {1, 0}, {-30, 24}, {170, 56}, "Facebook", [m] { m->OnFacebookClicked(); },
            {0.23f, 0.35f, 0.6f, 0.96f});
  BuildGameModes(*menu, root);
  BuildSettings(*menu, root);
  BuildSmallPanels(scene, *menu, root);
  BuildReview(scene, root);
  BuildShop(scene);
  return true;
}

}  // namespace pv
