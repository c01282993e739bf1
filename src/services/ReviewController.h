#pragma once
// The review prompt: from the third start on, asks once a run whether the player likes the game;
// a yes goes to the store page, a no may send a few words to the maker's review collector. Once
// answered or closed it never comes back.
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class InputField;

class ReviewController : public Component {
 public:
  static constexpr const char* SEND_PATH = "/apps/reviews/collector.php";
  static constexpr const char* PREFS_GAME_START_COUNT = "game_start_count";
  static constexpr const char* PREFS_REVIEW_ALREADY_DONE = "review_already_done";
  static constexpr const char* APP_ID = "com.kelvara.pavolette";
  static constexpr size_t MIN_REVIEW_LENGTH = 26;  // characters; shorter feedback is not sent
  // The start of this run has been handled.
  static inline bool IsStartRegistered = false;

  Ref<GameObject> uiReview;
  Ref<GameObject> questionDialog;
  Ref<GameObject> positiveDialog;
  Ref<GameObject> negativeDialog;
  Ref<Button> questionOk;
  Ref<Button> questionNok;
  Ref<Button> positiveOk;
  Ref<Button> positiveClose;
  Ref<InputField> negativeText;
  Ref<Button> negativeOk;
  Ref<Button> negativeClose;

  void Start() override;
  void OnQuestionOkClicked();
  void OnQuestionNokClicked();
  void OnPositiveOkClicked();
  void OnSendClicked();
  void OnCloseClicked();

  // The collector's address: the service address setting and the fixed path.
  static std::string SendUrl();
  static HttpRequest::Fields ReviewForm(const std::string& review);
  static bool IsShown(const ReviewController* c);

 private:
  void Done();
};

}  // namespace pv
