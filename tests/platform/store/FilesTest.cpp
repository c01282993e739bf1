#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <thread>

#include "ChildProcess.h"
#include "FolderListing.h"
#include "platform/store/Files.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {
namespace fs = std::filesystem;

using test::Listing;

TEST(Files, WholeTextAndBytesRoundTrip) {
  TempFolder tmp;
  const std::string texts[] = {"", "hello\n", std::string("nul\0inside", 10), std::string(200000, 'z')};
  for (const auto& text : texts) {
    fs::path f = tmp.Path() / "a.txt";
    ASSERT_TRUE(Files::WriteText(f, text));
    auto back = Files::ReadText(f);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), text);
  }
  std::vector<uint8_t> bytes = {0, 255, 10, 13, 0x89, 'P', 'N', 'G'};
  ASSERT_TRUE(Files::WriteBytes(tmp.Path() / "b.png", bytes));
  EXPECT_EQ(Files::ReadBytes(tmp.Path() / "b.png").value(), bytes);
  // Only the targets remain: no temporary file is left behind.
  EXPECT_EQ(Listing(tmp.Path()), (std::vector<std::string>{"a.txt", "b.png"}));
}

TEST(Files, FailuresAreReportedNotThrown) {
  TempFolder tmp;
  EXPECT_FALSE(Files::WriteText(tmp.Path() / "missing" / "a.txt", "x"));
  EXPECT_FALSE(Files::ReadText(tmp.Path() / "nothing.txt"));
  EXPECT_FALSE(Files::ReadText(tmp.Path()));  // a folder
  ASSERT_TRUE(Files::CreateFolder(tmp.Path() / "d" / "e"));
  EXPECT_FALSE(Files::WriteText(tmp.Path() / "d", "x"));  // a folder is not replaced
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "d" / "e"));
  EXPECT_EQ(Listing(tmp.Path()), (std::vector<std::string>{"d"}));

  ASSERT_TRUE(Files::WriteText(tmp.Path() / "big", std::string(1001, 'x')));
  auto big = Files::ReadText(tmp.Path() / "big", 1000);
  EXPECT_FALSE(big);
  EXPECT_NE(big.error().find("larger than 1000"), std::string::npos);
  EXPECT_TRUE(Files::ReadText(tmp.Path() / "big", 1001));
}

// Writing what a file holds already keeps the file (the same inode) and moves its last-write time;
// anything else, or a link in its place, is replaced as always.
TEST(Files, RewritingTheSameContentKeepsTheFile) {
  TempFolder tmp;
  const fs::path f = tmp.Path() / "M0L0.rp";
  auto inode = [](const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const std::string big(200000, 'r');
  ASSERT_TRUE(Files::WriteText(f, big));
  const auto first = inode(f);
  struct timespec old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), old, 0), 0);
  const auto before = Files::LastWriteTime(f).value();
  ASSERT_TRUE(Files::WriteText(f, big));
  EXPECT_EQ(inode(f), first) << "kept";
  EXPECT_GT(Files::LastWriteTime(f).value(), before);

  std::string changedAtTheEnd = big;
  changedAtTheEnd.back() = 's';
  for (const std::string& other : {changedAtTheEnd, std::string("short")}) {
    const auto was = inode(f);
    ASSERT_TRUE(Files::WriteText(f, other));
    EXPECT_NE(inode(f), was) << "replaced";
    EXPECT_EQ(Files::ReadText(f).value(), other);
  }

  ASSERT_TRUE(Files::WriteText(tmp.Path() / "target", "same"));
  fs::create_symlink(tmp.Path() / "target", tmp.Path() / "link");
  ASSERT_TRUE(Files::WriteText(tmp.Path() / "link", "same"));
  EXPECT_FALSE(fs::is_symlink(tmp.Path() / "link"));
  EXPECT_EQ(Listing(tmp.Path()), (std::vector<std::string>{"M0L0.rp", "link", "target"}));
}

// Each folder made is synced into its parent; that the entry then survives a power cut cannot be
// tested here, only that every path through the creation works.
TEST(Files, CreateFolderMakesMissingParentsOnce) {
  TempFolder tmp;
  struct Case {
    const char* path;
    bool ok;
  };
  ASSERT_TRUE(Files::WriteText(tmp.Path() / "file", "x"));
  const Case cases[] = {
      {"a/b/c", true},  {"a/b/c", true},  // exists already
      {"a/b/d/", true}, {"a/./f", true}, {"file", false}, {"file/sub", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Status made = Files::CreateFolder(tmp.Path() / c.path);
    EXPECT_EQ(made.ok(), c.ok) << (made ? "" : made.error());
    if (c.ok) {
      EXPECT_TRUE(fs::is_directory(tmp.Path() / c.path));
    }
  }
  EXPECT_EQ(Listing(tmp.Path() / "a"), (std::vector<std::string>{"b", "f"}));
  EXPECT_EQ(Listing(tmp.Path() / "a" / "b"), (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(Files::CreateFolder(""));
}

// A FIFO, a device or a folder is refused at once: reading one would wait for a writer forever
// or never end. Scene files, input tracks and replays all read through here.
TEST(Files, PathsThatAreNotRegularFilesAreRefusedAtOnce) {
  TempFolder tmp;
  ASSERT_EQ(::mkfifo((tmp.Path() / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* error;
  };
  const Case cases[] = {
      {tmp.Path() / "pipe", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {tmp.Path(), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    auto text = Files::ReadText(c.path);
    EXPECT_FALSE(text);
    EXPECT_NE(text.error().find(c.error), std::string::npos) << text.error();
    EXPECT_FALSE(Files::ReadBytes(c.path));
  }
  EXPECT_TRUE(fs::is_fifo(tmp.Path() / "pipe")) << "left as it was";
}

TEST(Files, DeleteAndExists) {
  TempFolder tmp;
  fs::path f = tmp.Path() / "x";
  EXPECT_FALSE(Files::Exists(f));
  ASSERT_TRUE(Files::WriteText(f, "1"));
  EXPECT_TRUE(Files::Exists(f));
  EXPECT_TRUE(Files::Delete(f));
  EXPECT_FALSE(Files::Exists(f));
  EXPECT_TRUE(Files::Delete(f));  // already gone
  ASSERT_TRUE(Files::CreateFolder(tmp.Path() / "dir"));
  EXPECT_FALSE(Files::Delete(tmp.Path() / "dir"));
  EXPECT_TRUE(Files::Exists(tmp.Path() / "dir"));
}

TEST(Files, LastWriteTime) {
  TempFolder tmp;
  fs::path f = tmp.Path() / "x";
  ASSERT_TRUE(Files::WriteText(f, "1"));
  timespec times[2] = {{1577934245, 500000000}, {1577934245, 500000000}};  // 2020-01-02 03:04:05.5 UTC
  ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
  auto t = Files::LastWriteTime(f);
  ASSERT_TRUE(t);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.value().time_since_epoch()).count(),
            1577934245500);
  EXPECT_FALSE(Files::LastWriteTime(tmp.Path() / "none"));
}

// A writer killed at any moment leaves the old content or the new one, whole.
// Only the temporaries of writers that are gone go, in every folder below; anything else stays.
TEST(Files, LeftoverTemporariesOfGoneWritersAreRemoved) {
  TempFolder tmp;
  pid_t gone = test::StartChild([] {});
  test::WaitChild(gone);
  const std::string dead = std::to_string(gone), self = std::to_string(::getpid());
  struct Case {
    std::string path;
    bool removed;
  };
  const Case cases[] = {
      {".prefs.db.tmp-" + dead + "-0", true},
      {"replays/.M0L0.rp.tmp-" + dead + "-3", true},
      {"kelvara/deep/.ad.png.tmp-" + dead + "-12", true},
      {"replays/.M0L1.rp.tmp-" + self + "-0", false},  // this process is writing it
      {"replays/M0L0.rp", false},
      {"replays/.M0L0.rp.tmp-" + dead + "-x", false},
      {"replays/M0L0.rp.tmp-" + dead + "-0", false},  // no leading dot: not one of ours
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Files::CreateFolder((tmp.Path() / c.path).parent_path()));
    ASSERT_TRUE(Files::WriteText(tmp.Path() / c.path, "x"));
  }
  ASSERT_TRUE(Files::CreateFolder(tmp.Path() / (".dir.tmp-" + dead + "-0")));  // a folder stays
  auto removed = Files::RemoveLeftoverTemporaries(tmp.Path());
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(*removed, 3);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(tmp.Path() / c.path), !c.removed) << c.path;
  EXPECT_TRUE(fs::is_directory(tmp.Path() / (".dir.tmp-" + dead + "-0")));
  EXPECT_FALSE(Files::RemoveLeftoverTemporaries(tmp.Path() / "missing"));
}

TEST(Files, KilledWriterLeavesOldOrNewContent) {
  TempFolder tmp;
  fs::path f = tmp.Path() / "replay.rp";
  const std::string a(300000, 'a'), b(200000, 'b');
  ASSERT_TRUE(Files::WriteText(f, a));
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    pid_t pid = test::StartChild([&] {
      for (int i = 0;; ++i) (void)Files::WriteText(f, i % 2 ? a : b);  // killed mid-write on purpose
    });
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 20000));
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(test::KilledBy(test::WaitChild(pid), SIGKILL));
    auto content = Files::ReadText(f);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content.value() == a || content.value() == b)
        << "round " << round << ": " << content.value().size();
  }
}

}  // namespace
}  // namespace pv
