// The review prompt: two starts only count, the third asks; what is posted to the collector (a
// server on 127.0.0.1 started here) and what is too short to send.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "core/hud/UIMessage.h"
#include "platform/engine/Engine.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/ReviewController.h"
#include "services/ServiceAddress.h"

namespace pv {
namespace {

const bool PROXIES_CLEARED = [] {
  for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY", "HTTPS_PROXY"}) ::unsetenv(v);
  return true;
}();

// The start flag and the preferences are static and outlive the engine, so they are reset both
// before and after each test. Within a test they carry over from one screen to the next, which is
// what the run counting relies on.
class ReviewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    ReviewController::IsStartRegistered = false;
    http = &engine.AddModule<HttpClient>();
  }
  void TearDown() override {
    ReviewController::IsStartRegistered = false;
    Prefs::SetBackend(nullptr);
  }
  // One screen with the prompt, as a run of the game opens it.
  ReviewController* OpenScreen() {
    Scene* scene = engine.Scenes().EnsureActiveScene();
    GameObject* root = scene->CreateObject("Review");
    auto* c = root->AddComponent<ReviewController>();
    auto node = [&](const char* name) { return GameObject::Create(name, root->transform); };
    auto button = [&](const char* name) { return node(name)->AddComponent<Button>(); };
    c->uiReview = node("UI");
    c->questionDialog = node("Question");
    c->positiveDialog = node("Positive");
    c->negativeDialog = node("Negative");
    c->questionOk = button("QuestionOk");
    c->questionNok = button("QuestionNok");
    c->positiveOk = button("PositiveOk");
    c->positiveClose = button("PositiveClose");
    c->negativeOk = button("NegativeOk");
    c->negativeClose = button("NegativeClose");
    c->negativeText = node("Text")->AddComponent<InputField>();
    // This frame has to come after the fields are set, because the component reaches its dialogs
    // and buttons through them. Tests check right afterwards whether the prompt is shown.
    engine.Tick(0.02f);
    return c;
  }
  // Imitates a restart of the game: the flag for the current run is cleared, while the stored
  // preferences stay.
  void NewRun() { ReviewController::IsStartRegistered = false; }

  Engine engine;
  // Owned by the engine; kept here so that a test can wait for requests in flight.
  HttpClient* http = nullptr;
};

TEST_F(ReviewControllerTest, CountsTwoStartsThenAsksEachRunUntilAnswered) {
  struct Run {
    int opens;       // screen openings in this run
    bool shown;      // on the first opening
    int countAfter;  // "game_start_count"
  };
  // The first two runs raise the count to 1 and 2 without asking, and the second opens two screens
  // yet counts once. From the third run on the count stays at 2 and the prompt appears on the
  // first screen of each run.
  const Run runs[] = {{1, false, 1}, {2, false, 2}, {1, true, 2}, {2, true, 2}};
  for (const Run& r : runs) {
    NewRun();
    ReviewController* first = OpenScreen();
    EXPECT_EQ(ReviewController::IsShown(first), r.shown);
    // Starts at 1 because the run's first opening has been made above.
    for (int i = 1; i < r.opens; ++i) EXPECT_FALSE(ReviewController::IsShown(OpenScreen())) << "once a run";
    EXPECT_EQ(Prefs::GetInt(ReviewController::PREFS_GAME_START_COUNT, 0), r.countAfter);
    GameObject::Destroy(first->gameObject);
  }
  // Yes, then closing the rating dialog: done for good.
  NewRun();
  ReviewController* c = OpenScreen();
  ASSERT_TRUE(c->questionOk->Press());
  EXPECT_TRUE(c->positiveDialog->ActiveSelf());
  ASSERT_TRUE(c->positiveClose->Press());
  EXPECT_FALSE(ReviewController::IsShown(c));
  EXPECT_EQ(Prefs::GetInt(ReviewController::PREFS_REVIEW_ALREADY_DONE, 0), 1);
  // The count is still 2, so a new run would ask again if the stored answer did not prevent it.
  NewRun();
  EXPECT_FALSE(ReviewController::IsShown(OpenScreen()));
}

// Yes and rate now: the store page goes to the system's opener (replaced here), done for good.
TEST_F(ReviewControllerTest, RateNowOpensTheStorePageAndIsDone) {
  std::vector<std::string> opened;
  Links::SetReceiver([&](const std::string& url) { opened.push_back(url); });
  // Starting at 2 skips the two silent runs, so the next screen asks at once.
  Prefs::SetInt(ReviewController::PREFS_GAME_START_COUNT, 2);
  NewRun();
  ReviewController* c = OpenScreen();
  ASSERT_TRUE(c->questionOk->Press());
  ASSERT_TRUE(c->positiveOk->Press());
  // The receiver refers to the local vector, so it is removed before that goes out of scope.
  Links::SetReceiver(nullptr);
  EXPECT_EQ(opened,
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.kelvara.pavolette"});
  EXPECT_FALSE(ReviewController::IsShown(c));
  EXPECT_EQ(Prefs::GetInt(ReviewController::PREFS_REVIEW_ALREADY_DONE, 0), 1);
}

TEST_F(ReviewControllerTest, PostsTheFeedbackFormToTheCollectorOnlyWhenLongEnough) {
  test::LocalHttpServer server(
      [](const test::LocalHttpServer::Request&) { return test::LocalHttpServer::Reply(200, "ok"); });
  ASSERT_TRUE(ServiceAddress::Set(server.Url("")));
  // The length limit is exclusive: a text of exactly 25 characters is dropped and only a longer
  // one is posted. The second text has 33 characters, and its Cyrillic letters also exercise the
  // form encoding.
  const std::string exactly25 = "zu kurz, genau 25 zeichen";  // 25 characters
  const std::string longer = "Приложение хорошее, но мало машин";
  ASSERT_EQ(exactly25.size(), 25u);
  for (const std::string& text : {exactly25, longer}) {
    SCOPED_TRACE(text);
    Prefs::SetInt(ReviewController::PREFS_GAME_START_COUNT, 2);
    // The first pass stores the answer as given, so without this the second pass would never see
    // the prompt.
    Prefs::SetInt(ReviewController::PREFS_REVIEW_ALREADY_DONE, 0);
    NewRun();
    ReviewController* c = OpenScreen();
    ASSERT_TRUE(ReviewController::IsShown(c));
    ASSERT_TRUE(c->questionNok->Press());
    c->negativeText->SetText(text);
    ASSERT_TRUE(c->negativeOk->Press());
    // The prompt closes and counts as answered for both texts, including the one that is too short
    // to send.
    EXPECT_FALSE(ReviewController::IsShown(c));
    EXPECT_EQ(Prefs::GetInt(ReviewController::PREFS_REVIEW_ALREADY_DONE, 0), 1);
    // The short text starts no request, so the loop ends at once for it. The cap of 200 rounds
    // keeps an unanswered request from hanging the test.
    for (int i = 0; i < 200 && http->ActiveCount() > 0; ++i) {
      http->WaitForActivity(20);
      engine.Tick(0.02f);
    }
    GameObject::Destroy(c->gameObject);
  }
  // Stopped before the list is read, so that no further request can be added to it.
  server.Stop();
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u) << "25 characters are not sent";
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].target, ReviewController::SEND_PATH);
  EXPECT_EQ(received[0].Header("content-type"), "application/x-www-form-urlencoded");
  // The body is compared as it travelled, still encoded, so the expected text goes through the
  // same encoder.
  EXPECT_EQ(received[0].body, "app=com.kelvara.pavolette&review=" + FormEncodeComponent(longer));
}

}  // namespace
}  // namespace pv
