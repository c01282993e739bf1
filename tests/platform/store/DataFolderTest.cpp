/*
 * Checks that DataFolder keeps relative paths inside its root, performs file operations below it,
 * and offers one process-wide instance that fails until a root is set. The first two tests use
 * their own DataFolder objects; the last changes shared state through SetRoot and puts it back.
 */
#include <gtest/gtest.h>

#include "platform/store/DataFolder.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {
namespace fs = std::filesystem;

TEST(DataFolder, PathsStayInsideTheFolder) {
  TempFolder tmp;
  DataFolder folder(tmp.Path());
  struct Case {
    const char* path;
    const char* expected;  // relative to the root; null when refused
  };
  // Accepted paths come back normalized, without "./", doubled or trailing slashes. Dots inside a
  // name are fine, as in "a..b". A path that ends at the root itself, such as "replays/..", is
  // refused like one that leaves it.
  const Case cases[] = {
      {"replays/M0L3.rp", "replays/M0L3.rp"},
      {"./multiplayer//currentMatch.rp", "multiplayer/currentMatch.rp"},
      {"kelvara/", "kelvara"},
      {"a..b", "a..b"},
      {"..", nullptr},
      {"../outside", nullptr},
      {"replays/../../outside", nullptr},
      {"replays/..", nullptr},
      {"/etc/passwd", nullptr},
      {"", nullptr},
      {".", nullptr},
  };
  for (const auto& c : cases) {
    auto r = folder.Resolve(c.path);
    EXPECT_EQ(r.ok(), c.expected != nullptr) << c.path;
    if (c.expected && r.ok()) {
      EXPECT_EQ(r.value(), tmp.Path() / c.expected) << c.path;
    }
  }
  // The explicit length keeps the NUL in the path; without it the view would end at "a", a valid
  // name.
  EXPECT_FALSE(folder.Resolve(std::string_view("a\0b", 3)));
  EXPECT_FALSE(folder.WriteText("../escape.txt", "x"));
  EXPECT_FALSE(fs::exists(tmp.Path().parent_path() / "escape.txt"));
}

TEST(DataFolder, FilesUnderTheFolder) {
  TempFolder tmp;
  DataFolder folder(tmp.Path() / "data");
  EXPECT_FALSE(folder.Exists("replays"));
  // Writing creates the file's folder.
  ASSERT_TRUE(folder.WriteText("replays/M1L12.rp", "{}"));
  EXPECT_TRUE(folder.Exists("replays"));
  EXPECT_EQ(folder.ReadText("replays/M1L12.rp").value(), "{}");
  ASSERT_TRUE(folder.CreateFolder("kelvara"));
  ASSERT_TRUE(folder.WriteBytes("kelvara/banner.png", std::vector<uint8_t>{1, 2, 3}));
  // The outer parentheses stop the macro from splitting the braced list at its commas.
  EXPECT_EQ(folder.ReadBytes("kelvara/banner.png").value(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(folder.LastWriteTime("kelvara/banner.png"));
  EXPECT_TRUE(folder.Delete("kelvara/banner.png"));
  EXPECT_FALSE(folder.Exists("kelvara/banner.png"));
  EXPECT_FALSE(folder.ReadText("kelvara/banner.png"));
}

TEST(DataFolder, ProcessWideFolderFailsUntilSet) {
  // An empty root means no folder, so the test does not depend on what ran before it.
  ASSERT_TRUE(DataFolder::SetRoot({}));
  auto r = DataFolder::Get().ReadText("x");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error(), "no data folder");
  EXPECT_FALSE(DataFolder::Get().WriteText("x", "y"));
  TempFolder tmp;
  ASSERT_TRUE(DataFolder::SetRoot(tmp.Path() / "made"));
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "made"));
  EXPECT_TRUE(DataFolder::Get().WriteText("x", "y"));
  EXPECT_TRUE(fs::exists(tmp.Path() / "made" / "x"));
  ASSERT_TRUE(DataFolder::SetRoot({}));
}

}  // namespace
}  // namespace pv
