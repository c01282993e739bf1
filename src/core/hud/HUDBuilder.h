#pragma once
// Builds the in-game interface of the game scene in code: the driving controls, the live score,
// the signs, and the start, pause, result and failure panels, laid out on a 1280x720 reference
// canvas anchored to its corners and edges so that it fits 16:9 and 4:3 screens alike.
#include <functional>

namespace pv {

class Button;
class GameObject;
class GameUI;
class UILoading;
class UIMessage;
class MessagePanel;
class CanvasGroup;
class Image;
class Text;

class HUDBuilder {
 public:
  // The game controller's handlers a button can run (wired by the caller, which knows them).
  enum class Press { START, PAUSE, RESUME, QUIT, RESTART, NEXT_LEVEL, INSTRUCTOR };
  using Wire = std::function<void(Button&, Press)>;

  // Fills the GameUI's object (which becomes the canvas) with every element it refers to.
  static void BuildInterface(GameUI& ui, const Wire& wire);
  // A banner at the top of the screen: a frame, a round icon at its left and the message; the
  // caller's component animates `group`. Returns the message label.
  struct Banner {
    GameObject* root = nullptr;
    CanvasGroup* group = nullptr;
    Text* message = nullptr;
    Text* icon = nullptr;
    Image* badge = nullptr;
  };
  static Banner BuildBanner(GameObject* parent, float top, float height, int fontSize);
  // The loading overlay on its own canvas above everything else.
  static void BuildLoading(UILoading& loading);
  // The notice banner and the message panel of the game scene, on the notice's object.
  static MessagePanel* BuildNotices(UIMessage& notice);
};

}  // namespace pv
