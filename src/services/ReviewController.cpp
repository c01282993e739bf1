/*
 * Decides once per run whether to show the review prompt, and leads the player through it. Start
 * counts early launches or opens the question; the answer switches to the positive or negative
 * dialog, and both end in Done, which hides the prompt and stores that it is finished. The run
 * count and the finished flag live in Prefs, while IsStartRegistered lasts only for the process.
 */
#include "services/ReviewController.h"

#include "core/Prefs.h"
#include "core/hud/UIMessage.h"
#include "localization/Localizator.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/ServiceAddress.h"

namespace pv {

namespace {
constexpr const char* TAG = "review";

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void Attach(const Ref<Button>& b, std::function<void()> fn) {
  if (b) b->onClick.AddListener(std::move(fn));
}

// The form is taken by value because the coroutine outlives the caller's temporary while it waits
// for the reply. The outcome is only logged.
Routine SendReview(HttpRequest::Fields form) {
  HttpResponse r = co_await Http::Send(HttpRequest::PostForm(ReviewController::SendUrl(), std::move(form)));
  if (r.ok)
    Log::Infof(TAG, "review sent.");
  else
    Log::Warningf(TAG, "error sending ", r.error);
}

// Characters, not bytes: a Cyrillic or Chinese review counts like a Latin one.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped; a two-byte Cyrillic letter adds
  // one, for its lead byte.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

std::string ReviewController::SendUrl() {
  return ServiceAddress::Url(SEND_PATH);
}

HttpRequest::Fields ReviewController::ReviewForm(const std::string& review) {
  return {{"app", APP_ID}, {"review", review}};
}

bool ReviewController::IsShown(const ReviewController* c) {
  return c && c->uiReview && c->uiReview->ActiveSelf();
}

void ReviewController::Start() {
  // The flag is static, so a controller created later in the same run neither counts another start
  // nor asks again; it hides its prompt and attaches no listeners.
  if (IsStartRegistered) {
    Log::Infof(TAG, "Start registered already. Skipping");
    Show(uiReview.Get(), false);
    return;
  }
  Attach(questionOk, [this] { OnQuestionOkClicked(); });
  Attach(questionNok, [this] { OnQuestionNokClicked(); });
  Attach(negativeOk, [this] { OnSendClicked(); });
  Attach(negativeClose, [this] { OnCloseClicked(); });
  Attach(positiveOk, [this] { OnPositiveOkClicked(); });
  Attach(positiveClose, [this] { OnCloseClicked(); });
  const int count = Prefs::GetInt(PREFS_GAME_START_COUNT, 0);
  const int done = Prefs::GetInt(PREFS_REVIEW_ALREADY_DONE, 0);
  // The first two runs read 0 and 1 and store 1 and 2; the third reads 2 and asks. The count then
  // stays at 2, so an unanswered prompt returns in the next run. After Done, runs are counted
  // again but never ask.
  if (count < 2 || done != 0) {
    Prefs::SetInt(PREFS_GAME_START_COUNT, count + 1);
    Prefs::Save();
    Show(uiReview.Get(), false);
    Log::Infof(TAG, "Registered game start: ", count + 1);
  } else {
    Show(uiReview.Get(), true);
    Show(questionDialog.Get(), true);
    Show(positiveDialog.Get(), false);
    Show(negativeDialog.Get(), false);
  }
  IsStartRegistered = true;
}

void ReviewController::OnQuestionOkClicked() {
  Show(questionDialog.Get(), false);
  Show(positiveDialog.Get(), true);
}

void ReviewController::OnQuestionNokClicked() {
  Show(questionDialog.Get(), false);
  Show(negativeDialog.Get(), true);
}

void ReviewController::OnPositiveOkClicked() {
  // The answer is saved before the store opens and may take the player out of the game.
  Done();
  Links::Open(std::string("https://play.google.com/store/apps/details?id=") + APP_ID);
}

void ReviewController::OnSendClicked() {
  const std::string text = negativeText ? negativeText->GetText() : std::string();
  if (Utf8Length(text) >= MIN_REVIEW_LENGTH)
    StartCoroutine(SendReview(ReviewForm(text)));
  else
    Log::Warningf(TAG, "Review too short.");
  UIMessage::Show(Localizator::Instance().GetString(LANG::Key::THANK_YOU));
  Done();
}

void ReviewController::OnCloseClicked() {
  Done();
}

// Every way out of the prompt passes through here; saving at once keeps the flag even if the game
// is closed right after.
void ReviewController::Done() {
  Show(uiReview.Get(), false);
  Prefs::SetInt(PREFS_REVIEW_ALREADY_DONE, 1);
  Prefs::Save();
}

}  // namespace pv
