/*
 * Checks what DumpPreferences writes to standard output and which exit code it gives for a
 * preference folder. Stores are filled through PreferenceStore, so the dump reads a real file, in
 * one test while the store that wrote it is still open. Output is captured around the call, then
 * compared with the expected JSON or searched for a key.
 */
#include <gtest/gtest.h>

#include "platform/store/Files.h"
#include "platform/store/PreferencesDump.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {

TEST(PreferencesDump, EveryKeyWithTypeAndValue) {
  TempFolder tmp;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    s.SetInt("money", 1200);
    s.SetFloat("sensitivity", 0.1f);
    s.SetString("player_name", "Zo\xc3\xab");
    // A lone 0xff byte is not valid UTF-8. The dump must show it as U+FFFD (bytes ef bf bd), so
    // that the JSON stays valid text.
    s.SetString("bad", "\xff");
    ASSERT_TRUE(s.Flush());
    // Set after the flush, so it is not in the file and must be missing from the dump.
    s.SetInt("unflushed", 1);
  }
  testing::internal::CaptureStdout();
  int code = DumpPreferences(tmp.Path().string());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // The keys are expected in sorted order, not in the order they were set, and 0.1f as 0.1 without
  // the digits that widening it to double would add.
  EXPECT_EQ(out,
            "{\n"
            "  \"bad\": {\n    \"type\": \"string\",\n    \"value\": \"\xef\xbf\xbd\"\n  },\n"
            "  \"money\": {\n    \"type\": \"int\",\n    \"value\": 1200\n  },\n"
            "  \"player_name\": {\n    \"type\": \"string\",\n    \"value\": \"Zo\xc3\xab\"\n  },\n"
            "  \"sensitivity\": {\n    \"type\": \"float\",\n    \"value\": 0.1\n  }\n"
            "}\n");
}

TEST(PreferencesDump, WorksWhileTheGameHoldsTheStoreAndTouchesNothing) {
  TempFolder tmp;
  PreferenceStore game;
  ASSERT_TRUE(game.Open(tmp.Path()));
  game.SetInt("xp_level", 5);
  ASSERT_TRUE(game.Flush());
  testing::internal::CaptureStdout();
  EXPECT_EQ(DumpPreferences(tmp.Path().string()), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\"xp_level\""), std::string::npos);
  EXPECT_FALSE(game.IsReadOnly());
  game.SetInt("xp_level", 6);
  EXPECT_TRUE(game.Flush());
}

TEST(PreferencesDump, EmptyOrDamagedStores) {
  TempFolder tmp;
  testing::internal::CaptureStdout();
  // A folder that does not exist counts as an empty store, and reading it must not create it.
  EXPECT_EQ(DumpPreferences((tmp.Path() / "never-used").string()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "{}\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "never-used"));

  ASSERT_TRUE(Files::WriteText(tmp.Path() / "prefs.db", std::string(3000, '#')));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(DumpPreferences(tmp.Path().string()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("prefs.db"), std::string::npos);
  // Left for the game to recover: the dump never moves or changes it.
  EXPECT_EQ(Files::ReadText(tmp.Path() / "prefs.db").value(), std::string(3000, '#'));
}

}  // namespace
}  // namespace pv
