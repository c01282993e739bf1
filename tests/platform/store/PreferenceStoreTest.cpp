#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "FolderListing.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreLog.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {
namespace fs = std::filesystem;
using test::Listing;

TEST(PreferenceStore, TypedValuesWithDefaults) {
  PreferenceStore s;
  s.SetInt("xp_level", -250);
  s.SetFloat("sensitivity", 0.35f);
  s.SetString("player_name", "Mia");
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // A read of the wrong type gives the default (here 7, 7.5 and "d").
  const Case cases[] = {
      {"xp_level", -250, 7.5f, "d"},
      {"sensitivity", 7, 0.35f, "d"},
      {"player_name", 7, 7.5f, "Mia"},
      {"absent", 7, 7.5f, "d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.GetInt(c.key, 7), c.asInt) << c.key;
    EXPECT_EQ(s.GetFloat(c.key, 7.5f), c.asFloat) << c.key;
    EXPECT_EQ(s.GetString(c.key, "d"), c.asString) << c.key;
  }
  EXPECT_EQ(s.GetInt("absent"), 0);
  EXPECT_EQ(s.GetString("absent"), "");

  // Setting another type replaces the value and its type.
  s.SetString("xp_level", "text");
  EXPECT_EQ(s.GetInt("xp_level", 1), 1);
  EXPECT_EQ(s.GetString("xp_level"), "text");

  EXPECT_TRUE(s.HasKey("sensitivity"));
  s.DeleteKey("sensitivity");
  EXPECT_FALSE(s.HasKey("sensitivity"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("player_name"));
  EXPECT_TRUE(s.Entries().empty());
}

TEST(PreferenceStore, NonFiniteFloatsAreRefused) {
  LogCapture log;
  PreferenceStore s;
  s.SetFloat("volume", 0.5f);
  s.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  s.SetFloat("volume", std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.GetFloat("volume"), 0.5f);
  EXPECT_EQ(log.Count(Log::Level::WARNING), 2);
}

TEST(PreferenceStore, FlushedValuesSurviveReopeningUnflushedOnesDoNot) {
  TempFolder tmp;
  const std::string odd("nul\0\"quote\" \xe4\xb8\xad", 15);
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_TRUE(s.IsPersistent());
    s.SetInt("min", std::numeric_limits<int32_t>::min());
    s.SetInt("max", std::numeric_limits<int32_t>::max());
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("tenth", 0.1f);
    s.SetString("odd", odd);
    s.SetString("", "empty key");
    s.SetInt("deleted", 1);
    ASSERT_TRUE(s.Flush());
    EXPECT_FALSE(s.HasUnflushedChanges());
    s.DeleteKey("deleted");
    s.SetInt("late", 5);
    EXPECT_TRUE(s.HasUnflushedChanges());
    EXPECT_EQ(s.GetInt("late"), 5);  // reads see unflushed writes
  }
  PreferenceStore s;
  ASSERT_TRUE(s.Open(tmp.Path()));
  EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(s.GetString("odd"), odd);
  EXPECT_EQ(s.GetString(""), "empty key");
  EXPECT_TRUE(s.HasKey("deleted"));  // its deletion was never flushed
  EXPECT_FALSE(s.HasKey("late"));
}

// Flushes go through a log that is copied into the file and emptied as it fills: it stays short
// however many runs flush, once each or many times, and every value is there afterwards.
TEST(PreferenceStore, TheLogStaysShortHoweverOftenRunsFlush) {
  TempFolder tmp;
  const auto logBytes = [&] { return fs::file_size(tmp.Path() / "prefs.db-wal"); };
  constexpr uintmax_t SHORT = 40u * (4096 + 24);
  for (int run = 0; run < 60; ++run) {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    s.SetInt("runs", run + 1);
    s.SetString("name", std::string(300, static_cast<char>('a' + run % 26)));
    ASSERT_TRUE(s.Flush());
    ASSERT_LT(logBytes(), SHORT) << "after run " << run;
  }
  PreferenceStore s;
  ASSERT_TRUE(s.Open(tmp.Path()));
  EXPECT_EQ(s.GetInt("runs"), 60);
  for (int i = 0; i < 60; ++i) {
    s.SetString("name", std::string(300, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(s.Flush());
  }
  EXPECT_LT(logBytes(), SHORT);
  s.Close();
  EXPECT_EQ(PreferenceStore::ReadFile(tmp.Path() / "prefs.db").value().size(), 2u);
}

// The log keeps one length from run to run, through the checkpoints that empty it, so that a
// commit writes within the file. The zeros past its last frame are never taken for frames: every
// value is there for the next run, for a second game while the first holds the store, and for
// SQLite reading the file on its own.
TEST(PreferenceStore, TheLogKeepsItsLengthAndItsTailIsNeverRead) {
  TempFolder tmp;
  const fs::path log = tmp.Path() / "prefs.db-wal";
  constexpr int RUNS = StoreLog::PAGES + 8;  // past a checkpoint
  for (int run = 0; run < RUNS; ++run) {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    ASSERT_EQ(s.GetInt("runs"), run);
    s.SetInt("runs", run + 1);
    ASSERT_TRUE(s.Flush());
    ASSERT_EQ(fs::file_size(log), static_cast<uintmax_t>(StoreLog::BYTES)) << "after run " << run;
    if (run % 8 == 3) {
      PreferenceStore second;
      ASSERT_TRUE(second.Open(tmp.Path()));
      EXPECT_TRUE(second.IsHeldByAnother());
      EXPECT_EQ(second.GetInt("runs"), run + 1);
    }
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((tmp.Path() / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'runs'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), RUNS);
  sqlite3_finalize(st);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A new file gets its table with the first flush. A run that ends before it leaves a file without
// the table; the next run reads it as empty and its first flush makes the table.
TEST(PreferenceStore, AFileLeftBeforeItsFirstFlushIsUsedAsEmpty) {
  TempFolder tmp;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    s.SetInt("money", 1);
  }
  ASSERT_GT(fs::file_size(tmp.Path() / "prefs.db"), 0u);
  LogCapture log;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_FALSE(s.IsReadOnly());
    EXPECT_TRUE(s.Entries().empty());
    s.SetInt("money", 2);
    ASSERT_TRUE(s.Flush());
    s.SetInt("xp_level", 3);
    ASSERT_TRUE(s.Flush());
  }
  EXPECT_EQ(log.Count(Log::Level::WARNING) + log.Count(Log::Level::ERROR), 0);
  PreferenceStore s;
  ASSERT_TRUE(s.Open(tmp.Path()));
  EXPECT_EQ(s.GetInt("money"), 2);
  EXPECT_EQ(s.GetInt("xp_level"), 3);
}

TEST(PreferenceStore, DeleteAllReachesTheFileOnFlush) {
  TempFolder tmp;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    for (int i = 0; i < 20; ++i) s.SetInt("level_stars_" + std::to_string(i), 3);
    ASSERT_TRUE(s.Flush());
    s.DeleteAll();
    s.SetInt("prefs_lang", 8);  // set after the wipe: kept
    ASSERT_TRUE(s.Flush());
  }
  PreferenceStore s;
  ASSERT_TRUE(s.Open(tmp.Path()));
  ASSERT_EQ(s.Entries().size(), 1u);
  EXPECT_EQ(s.GetInt("prefs_lang"), 8);
}

TEST(PreferenceStore, ASecondInstanceCannotOverwriteTheFirst) {
  TempFolder tmp;
  LogCapture log;
  PreferenceStore first;
  ASSERT_TRUE(first.Open(tmp.Path()));
  first.SetInt("money", 500);
  ASSERT_TRUE(first.Flush());

  PreferenceStore second;
  ASSERT_TRUE(second.Open(tmp.Path()));
  EXPECT_TRUE(second.IsReadOnly());
  EXPECT_EQ(second.GetInt("money"), 500);
  second.SetInt("money", 0);
  second.DeleteAll();
  EXPECT_FALSE(second.Flush());
  EXPECT_TRUE(log.Contains(Log::Level::WARNING, "another running game"));

  first.SetInt("money", 600);
  ASSERT_TRUE(first.Flush());
  first.Close();
  second.Close();

  // Closing released the store: the next opener owns it.
  PreferenceStore third;
  ASSERT_TRUE(third.Open(tmp.Path()));
  EXPECT_FALSE(third.IsReadOnly());
  EXPECT_EQ(third.GetInt("money"), 600);
}

std::string ReadWhole(const fs::path& f) {
  return Files::ReadText(f).value();
}

// A store file with enough rows to span many pages, all of them in the file itself (the log copied
// in and removed), so that damage done to the file hits them.
void MakeStore(const fs::path& folder) {
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(folder));
    for (int i = 0; i < 400; ++i) s.SetString("key_" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(s.Flush());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_FALSE(fs::exists(folder / "prefs.db-wal"));
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (const std::string name = e.path().filename().string();
        name.rfind("prefs.db.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(e.path());
  return out;
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndAFreshStoreUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
  };
  const Case cases[] = {
      {"garbage",
       [](const fs::path& d) { ASSERT_TRUE(Files::WriteText(d / "prefs.db", std::string(5000, '#'))); }},
      {"truncated",
       [](const fs::path& d) {
         MakeStore(d);
         fs::resize_file(d / "prefs.db", fs::file_size(d / "prefs.db") / 2);
       }},
      {"overwritten pages",
       [](const fs::path& d) {
         MakeStore(d);
         std::fstream f(d / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 * 2);
         std::string junk(4096 * 3, '\x5a');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    c.damage(tmp.Path());
    std::string before =
        fs::is_regular_file(tmp.Path() / "prefs.db") ? ReadWhole(tmp.Path() / "prefs.db") : "";
    LogCapture log;
    {
      PreferenceStore s;
      EXPECT_TRUE(s.Open(tmp.Path()));
      EXPECT_TRUE(s.IsPersistent());
      EXPECT_TRUE(s.Entries().empty());
      EXPECT_TRUE(log.Contains(Log::Level::ERROR, "moved to"));
      s.SetInt("money", 42);
      EXPECT_TRUE(s.Flush());
    }
    auto aside = AsideFiles(tmp.Path());
    ASSERT_EQ(aside.size(), 1u);
    if (!before.empty()) {
      EXPECT_EQ(ReadWhole(aside[0]), before);
    }
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_EQ(s.GetInt("money"), 42);
  }
}

// Only SQLite's own verdict (corrupt, not a database) sets a file aside. Every other fault keeps the
// file as it is and the run saves nothing, so no progress hides behind a fresh file of defaults.
TEST(PreferenceStore, UnusableFileIsKeptAndTheRunSavesNothing) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> fault;
    std::function<void(const fs::path& folder)> repair;  // null: the file cannot be used again
  };
  const Case cases[] = {
      {"a folder in its place", [](const fs::path& d) { fs::create_directories(d / "prefs.db" / "inside"); },
       nullptr},
      {"foreign schema",
       [](const fs::path& d) {
         sqlite3* db = nullptr;
         sqlite3_open((d / "prefs.db").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x');", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       },
       nullptr},
      {"a log that cannot be written",
       [](const fs::path& d) {
         MakeStore(d);
         fs::create_directories(d / "prefs.db-wal");
       },
       [](const fs::path& d) { fs::remove_all(d / "prefs.db-wal"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    c.fault(tmp.Path());
    std::string before =
        fs::is_regular_file(tmp.Path() / "prefs.db") ? ReadWhole(tmp.Path() / "prefs.db") : "";
    LogCapture log;
    {
      PreferenceStore s;
      (void)s.Open(tmp.Path());  // may open and fail at the first write, or fail at once
      s.SetInt("money", 42);
      EXPECT_FALSE(s.Flush());
      EXPECT_EQ(s.GetInt("money"), 42) << "the run goes on in memory";
    }
    EXPECT_GE(log.Count(Log::Level::ERROR), 1);
    EXPECT_FALSE(log.Contains(Log::Level::ERROR, "moved to"));
    EXPECT_TRUE(AsideFiles(tmp.Path()).empty());
    if (!before.empty()) {
      EXPECT_EQ(ReadWhole(tmp.Path() / "prefs.db"), before);
    }
    if (!c.repair) continue;
    c.repair(tmp.Path());
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_EQ(s.GetString("key_7"), std::string(100, 'v')) << "nothing was lost";
    EXPECT_FALSE(s.HasKey("money"));
  }
}

// Makes a file or a folder unwritable for the test's life, root included (the suite runs as root
// in CI): the immutable attribute binds root, a mode does not.
class Unwritable {
 public:
  explicit Unwritable(const fs::path& path) : path(path) {
    const bool folder = fs::is_directory(path);
    if (::geteuid() != 0) {
      held = ::chmod(path.c_str(), folder ? 0555 : 0444) == 0;
      return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    held = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) ::close(fd);
  }
  ~Unwritable() { Release(); }
  Unwritable(const Unwritable&) = delete;
  Unwritable& operator=(const Unwritable&) = delete;
  explicit operator bool() const { return held; }
  void Release() {
    if (!held) return;
    held = false;
    if (::geteuid() != 0) {
      ::chmod(path.c_str(), fs::is_directory(path) ? 0755 : 0644);
      return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }

 private:
  fs::path path;
  bool held = false;
};

TEST(PreferenceStore, UnwritableFileShowsItsValuesAndSavesNothing) {
  TempFolder tmp;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    s.SetInt("money", 77);
    ASSERT_TRUE(s.Flush());
  }
  Unwritable unwritable(tmp.Path() / "prefs.db");
  if (!unwritable) GTEST_SKIP() << "this file system cannot make a file unwritable";
  LogCapture log;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_TRUE(s.IsReadOnly());
    EXPECT_FALSE(s.IsHeldByAnother());
    EXPECT_EQ(s.GetInt("money"), 77);
    s.SetInt("money", 78);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.Flush());
  }
  EXPECT_EQ(log.Count(Log::Level::WARNING), 1) << "one warning";
  EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
  unwritable.Release();
  EXPECT_TRUE(AsideFiles(tmp.Path()).empty());
  PreferenceStore s;
  ASSERT_TRUE(s.Open(tmp.Path()));
  EXPECT_EQ(s.GetInt("money"), 77);
}

// A save folder that cannot be written (a copied save, a read-only mount), with whatever the copy
// took along: the game reads every saved value, says once that it cannot save, and changes
// nothing there. SQLite cannot make the log's index (or the log) beside a file that uses one.
TEST(PreferenceStore, UnwritableFolderShowsItsValuesAndSavesNothing) {
  struct Case {
    const char* name;
    std::vector<const char*> keep;  // files of the store left in the folder
    bool filesToo;                  // the files are unwritable as well as the folder
    bool logged;                    // "late" was flushed into the log only
  };
  const Case cases[] = {
      {"the file alone", {"prefs.db"}, true, false},
      {"the file and its log", {"prefs.db", "prefs.db-wal"}, true, true},
      {"everything", {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db.lock"}, true, true},
      {"writable files, no index", {"prefs.db", "prefs.db-wal", "prefs.db.lock"}, false, true},
      {"nothing saved yet", {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const fs::path data = tmp.Path() / "data";
    if (!c.keep.empty()) {
      MakeStore(data);  // 400 keys in the file itself
      PreferenceStore s;
      ASSERT_TRUE(s.Open(data));
      s.SetInt("money", 77);
      s.SetInt("late", 5);
      ASSERT_TRUE(s.Flush());
    }
    ASSERT_TRUE(Files::CreateFolder(data));
    if (std::find(c.keep.begin(), c.keep.end(), std::string_view("prefs.db-shm")) != c.keep.end()) {
      // The index that an earlier game, or another program reading the file, leaves beside the log.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    if (!c.logged && !c.keep.empty()) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    for (const auto& name : Listing(data))
      if (std::find_if(c.keep.begin(), c.keep.end(), [&](const char* k) { return name == k; }) ==
          c.keep.end())
        fs::remove(data / name);
    ASSERT_EQ(Listing(data).size(), c.keep.size());
    const auto before = Listing(data);

    std::vector<std::unique_ptr<Unwritable>> held;
    if (c.filesToo)
      for (const auto& name : before) held.push_back(std::make_unique<Unwritable>(data / name));
    held.push_back(std::make_unique<Unwritable>(data));
    for (const auto& h : held)
      if (!*h) GTEST_SKIP() << "this file system cannot make a folder unwritable";
    if (Files::WriteText(data / "probe", "x")) {
      ASSERT_TRUE(Files::Delete(data / "probe"));
      GTEST_SKIP() << "this user writes into a read-only folder (root without the immutable attribute); "
                      "nothing would be tested";
    }

    LogCapture log;
    {
      PreferenceStore s;
      EXPECT_TRUE(s.Open(data));
      EXPECT_TRUE(s.IsReadOnly());
      EXPECT_FALSE(s.IsHeldByAnother());
      if (c.keep.empty()) {
        EXPECT_TRUE(s.Entries().empty());
      } else {
        EXPECT_EQ(s.Entries().size(), 402u);
        EXPECT_EQ(s.GetInt("money"), 77);
        EXPECT_EQ(s.GetInt("late"), 5);
        EXPECT_EQ(s.GetString("key_7"), std::string(100, 'v'));
      }
      s.SetInt("money", 78);
      EXPECT_FALSE(s.Flush());
      EXPECT_EQ(s.GetInt("money"), 78) << "the run goes on in memory";
    }
    EXPECT_EQ(log.Count(Log::Level::WARNING), 1) << "one warning";
    EXPECT_TRUE(log.Contains(Log::Level::WARNING, "cannot be written"));
    EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
    EXPECT_EQ(Listing(data), before) << "nothing made or removed there";
    if (!c.keep.empty()) EXPECT_EQ(PreferenceStore::ReadFile(data / "prefs.db").value().size(), 402u);

    held.clear();
    if (c.keep.empty()) continue;
    PreferenceStore s;
    ASSERT_TRUE(s.Open(data));
    EXPECT_FALSE(s.IsReadOnly());
    EXPECT_EQ(s.GetInt("money"), 77) << "the refused change never reached the file";
  }
}

TEST(PreferenceStore, ProcessWideInstanceStartsEmptyInMemory) {
  PreferenceStore::ResetInstance();
  PreferenceStore& s = PreferenceStore::Instance();
  EXPECT_TRUE(s.Entries().empty());
  EXPECT_FALSE(s.IsPersistent());
  s.SetInt("money", 1);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(&PreferenceStore::Instance(), &s);
  PreferenceStore::ResetInstance();
  EXPECT_FALSE(PreferenceStore::Instance().HasKey("money"));
}

TEST(PreferenceStore, UnusableFolderKeepsWorkingInMemory) {
  TempFolder tmp;
  ASSERT_TRUE(Files::WriteText(tmp.Path() / "file", "x"));
  LogCapture log;
  PreferenceStore s;
  EXPECT_FALSE(s.Open(tmp.Path() / "file" / "sub"));
  EXPECT_FALSE(s.IsPersistent());
  EXPECT_TRUE(log.Contains(Log::Level::ERROR, "not saved"));
  s.SetInt("money", 3);
  EXPECT_EQ(s.GetInt("money"), 3);
  EXPECT_FALSE(s.Flush());
}

}  // namespace
}  // namespace pv
