/*
 * Checks how a replay record goes to JSON text and back, which replays are refused on reading, and
 * how the files holding them are written and found. Most record tests start from `Sample()`, a
 * valid drive, and either compare it after the round trip or alter it and read the result.
 * `TryFromJSON` reports a refusal as an empty optional, where `FromJSON` gives an empty record.
 * The file tests work in a temporary data folder whose root is shared state and has to be unset
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "core/MapSelector.h"
#include "core/VehicleData.h"
#include "multiplayer/ReplayData.h"
#include "multiplayer/ReplayFile.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {

// A valid record made of awkward values: quotes to escape, text outside ASCII, a negative colour
// and floats at the limits of their range. It must stay acceptable to the reader, since the
// refusal test changes one thing in it and expects that alone to matter.
ReplayData Sample() {
  ReplayData d;
  d.playerId = "7f3a";
  d.playerName = "Ana \"the driver\"";
  d.vehicleId = 4;
  d.activeColor = -1;
  d.activeWheels = 2;
  d.licencePlate = "冒险家";
  d.map = 1;
  d.level = 12;
  d.xp = 180;
  d.Transforms.emplace_back(Vector3(1.5f, 0.25f, -3), Quaternion(1, 0, 0, 0), 0.1f);
  d.Transforms.emplace_back(Vector3(0.1f, 1e-7f, 123456.789f), Quaternion(0.7071068f, 0, 0.7071068f, 0),
                            0.0833333f);
  // The largest float, the smallest one above zero and negative zero: values that too few digits
  // or a careless zero would lose.
  d.Transforms.emplace_back(
      Vector3(std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), -0.0f),
      Quaternion(0.5f, -0.5f, 0.5f, -0.5f), 0);
  return d;
}

// Compares the bytes because == takes -0.0f and 0.0f as equal, so a lost sign would go unnoticed.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ReplayData, TextIsCompactWithTheKeysInOrder) {
  ReplayData d;
  d.playerId = "p";
  // The quaternion's constructor takes w first, so 4 is w; the text puts it last, after x, y and
  // z.
  d.Transforms.emplace_back(Vector3(1, 2, 3), Quaternion(4, 5, 6, 7), 0.5f);
  EXPECT_EQ(
      d.ToJSON(),
      "{\"playerId\":\"p\",\"playerName\":\"\",\"vehicleId\":0,\"activeColor\":0,\"activeWheels\":0,"
      "\"licencePlate\":\"\",\"map\":0,\"level\":0,\"xp\":0,\"Transforms\":[{\"position\":{\"x\":1,\"y\":2,"
      "\"z\":3},\"rotation\":{\"x\":5,\"y\":6,\"z\":7,\"w\":4},\"timeDelta\":0.5}]}");
}

TEST(ReplayData, ReadsBackTheSameRecordAndEveryFloatBit) {
  ReplayData d = Sample();
  std::string text = d.ToJSON();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  ReplayData back = ReplayData::FromJSON(text);
  EXPECT_EQ(back.playerId, d.playerId);
  EXPECT_EQ(back.playerName, d.playerName);
  EXPECT_EQ(back.licencePlate, d.licencePlate);
  EXPECT_EQ(back.activeColor, -1);
  EXPECT_EQ(back.level, 12);
  ASSERT_EQ(back.Transforms.size(), d.Transforms.size());
  for (size_t i = 0; i < d.Transforms.size(); ++i) {
    const auto &a = d.Transforms[i], &b = back.Transforms[i];
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(SameBits(a.position[k], b.position[k])) << i << "/" << k;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(SameBits(a.rotation[k], b.rotation[k])) << i << "/" << k;
    EXPECT_TRUE(SameBits(a.timeDelta, b.timeDelta));
  }
  EXPECT_EQ(back, d);
}

TEST(ReplayData, PartialAndForeignTextReadsFine) {
  const struct {
    const char* text;
    int level;
    size_t samples;
    const char* name;
  } cases[] = {
      {"{}", 0, 0, ""},
      {"{\"level\":5}", 5, 0, ""},
      {"{\"playerName\":\"Bo\",\"extra\":[1,2],\"Transforms\":[{\"timeDelta\":0.2}]}", 0, 1, "Bo"},
      {"{\"level\":\"five\",\"map\":1.5,\"playerName\":7}", 0, 0, ""},  // wrong types keep the initial value
      {"{\"level\":99999999999}", 0, 0, ""},                            // does not fit 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto d = ReplayData::TryFromJSON(c.text);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->level, c.level);
    // One value serves all the rows: the only map given, 1.5, is not an integer and leaves the
    // initial 0 in place.
    EXPECT_EQ(d->map, 0);
    EXPECT_EQ(d->playerName, c.name);
    EXPECT_EQ(d->Transforms.size(), c.samples);
  }
  // A position with only y given keeps 0 for x and z.
  auto one = ReplayData::FromJSON("{\"Transforms\":[{\"position\":{\"y\":2}}]}");
  ASSERT_EQ(one.Transforms.size(), 1u);
  EXPECT_EQ(one.Transforms[0].position, Vector3(0, 2, 0));
}

TEST(ReplayData, TextThatIsNotAReplayGivesAnEmptyRecord) {
  LogCapture log;
  // Covers empty text, a root that is not an object, text cut short, a bare null, a number far
  // beyond float and deep nesting.
  for (const char* text : {"", "[1,2]", "{\"level\":", "null", "{\"Transforms\":[{\"timeDelta\":1e300}]}",
                           "{\"a\":[[[[[[[[[[[[1]]]]]]]]]]]]}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReplayData::TryFromJSON(text).has_value());
    EXPECT_EQ(ReplayData::FromJSON(text), ReplayData{});
  }
}

// A replay the game could not play is refused with one warning, whoever sent it; a paused drive's
// time step of 0 and a replay of exactly MAX_SAMPLES samples are fine.
TEST(ReplayData, UnplayableReplaysAreRefused) {
  // `change` spoils one thing in a fresh sample, and `warning` is the part of the log line that
  // must name it.
  struct Case {
    const char* what;
    std::function<void(ReplayData&)> change;
    const char* warning;  // empty: accepted
  };
  const Case cases[] = {
      {"a map outside the table", [](ReplayData& d) { d.map = MapSelector::MAP_COUNT; }, "map out of range"},
      {"a negative map", [](ReplayData& d) { d.map = -1; }, "map out of range"},
      {"a level past the map's last", [](ReplayData& d) { d.level = MapSelector::LevelsCount(d.map); },
       "level out of range"},
      {"a negative level", [](ReplayData& d) { d.level = -1; }, "level out of range"},
      {"a car outside the table", [](ReplayData& d) { d.vehicleId = VehicleData::VEHICLE_COUNT; },
       "car out of range"},
      {"a negative time step", [](ReplayData& d) { d.Transforms[1].timeDelta = -0.02f; },
       "negative time step"},
      {"too many samples", [](ReplayData& d) { d.Transforms.resize(ReplayData::MAX_SAMPLES + 1); },
       "more than 12000"},
      {"as many samples as allowed", [](ReplayData& d) { d.Transforms.resize(ReplayData::MAX_SAMPLES); }, ""},
      {"a paused drive", [](ReplayData& d) { d.Transforms[1].timeDelta = 0; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayData d = Sample();
    c.change(d);
    LogCapture log;
    // The altered record is written out first, so the refusal has to come from reading the text.
    auto back = ReplayData::TryFromJSON(d.ToJSON());
    // An accepted replay must come back unchanged and leave the log empty.
    if (*c.warning == '\0') {
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, d);
      EXPECT_TRUE(log.Lines().empty());
      continue;
    }
    EXPECT_FALSE(back.has_value());
    EXPECT_EQ(log.Count(Log::Level::WARNING), 1);
    EXPECT_TRUE(log.Contains(Log::Level::WARNING, c.warning));
  }
  // Numbers that are not finite floats never reach a sample.
  for (const char* text :
       {R"({"Transforms":[{"timeDelta":1e39}]})", R"({"Transforms":[{"position":{"x":-1e39}}]})",
        R"({"map":0,"Transforms":[{"timeDelta":1e999}]})"}) {
    // 1e39 still fits a double but is above the largest float, about 3.4e38; 1e999 is too large
    // even for a double. Both must be refused, not turned into infinity.
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(ReplayData::TryFromJSON(text).has_value());
    EXPECT_EQ(log.Count(Log::Level::WARNING), 1);
  }
}

// Damaged texts (as a broken download or disk might give) never crash the reader, and whatever it
// accepts holds only finite numbers.
TEST(ReplayData, DamagedTextsAreReadSafely) {
  const std::string good = Sample().ToJSON();
  // The fixed seed makes the same damage on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  LogCapture log;
  // Counts the texts that were read, because if all of them were refused the checks on the numbers
  // would never run.
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          // Removes 1 to 8 characters; near the end of the text, erase stops at the last one.
          text.erase(at, 1 + random() % 8);
          break;
        default:
          // Inserts one of ten characters that mean something in JSON, which tends to disturb the
          // structure or a number and not just the text of a name.
          text.insert(at, 1, "{}[]\",:9e-"[random() % 10]);
          break;
      }
      // Keeps the length above zero, since the next edit takes a remainder by it.
      if (text.empty()) text = "{";
    }
    auto d = ReplayData::TryFromJSON(text);
    // Refusing a damaged text is a correct result; only accepted ones are looked at further.
    if (!d) continue;
    ++accepted;
    for (const auto& t : d->Transforms) {
      for (int k = 0; k < 3; ++k) ASSERT_TRUE(std::isfinite(t.position[k])) << text;
      for (int k = 0; k < 4; ++k) ASSERT_TRUE(std::isfinite(t.rotation[k])) << text;
      ASSERT_TRUE(std::isfinite(t.timeDelta)) << text;
    }
  }
  EXPECT_GT(accepted, 0);
}

class ReplayFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.Path() / "data";
    ASSERT_TRUE(DataFolder::SetRoot(folder));
  }
  // Runs before the members are destroyed, so the root no longer points into the temporary folder
  // when that goes away.
  void TearDown() override { ASSERT_TRUE(DataFolder::SetRoot({})); }
  TempFolder temp;
  std::filesystem::path folder;
};

TEST_F(ReplayFileTest, NamesAndPaths) {
  EXPECT_EQ(ReplayFile::FileName(0, 0), "M0L0.rp");
  EXPECT_EQ(ReplayFile::FileName(1, 12), "M1L12.rp");
  EXPECT_EQ(ReplayFile::RecordPath(), folder.string() + "/replays/");
  EXPECT_EQ(ReplayFile::CurrentMatchPath(), folder.string() + "/multiplayer/currentMatch.rp");
}

TEST_F(ReplayFileTest, SaveCreatesTheFolderAndReplacesTheOlderFile) {
  ReplayData first = Sample();
  ASSERT_TRUE(ReplayFile::Save(first, "M1L12.rp"));
  ReplayData second = Sample();
  second.xp = 200;
  // Makes the second replay shorter than the first, so anything left over from the older file
  // would spoil the text read back.
  second.Transforms.resize(1);
  ASSERT_TRUE(ReplayFile::Save(second, "M1L12.rp"));
  auto back = ReplayFile::LoadRecorded("M1L12.rp");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, second);
  // Nothing but the replay is left in the folder.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(folder / "replays")) ++files, (void)e;
  EXPECT_EQ(files, 1);
  // UTF-8 without a byte-order mark.
  std::ifstream in(folder / "replays" / "M1L12.rp");
  // A byte-order mark would come before the brace, so reading the first byte is enough.
  EXPECT_EQ(in.get(), '{');
}

TEST_F(ReplayFileTest, UnsafeNamesAndMissingFilesFailWithALogLine) {
  LogCapture log;
  // An empty name, the parent folder, a climb out of the folder, a subfolder and an absolute path:
  // a replay's name has to be a plain file name.
  for (const char* name : {"", "..", "../M0L0.rp", "a/b.rp", "/etc/passwd"})
    EXPECT_FALSE(ReplayFile::Save(Sample(), name)) << name;
  EXPECT_FALSE(ReplayFile::Load(ReplayFile::RecordPath() + "M9L9.rp").has_value());
  EXPECT_FALSE(ReplayFile::LoadRecorded("../prefs.db").has_value());
  // A FIFO in a replay's place is refused, not waited on.
  ASSERT_TRUE(std::filesystem::create_directories(folder / "replays"));
  // Opening a FIFO for reading normally blocks until something opens it for writing, so a reader
  // that did not refuse it would hang here.
  ASSERT_EQ(::mkfifo((folder / "replays" / "M0L1.rp").c_str(), 0600), 0);
  EXPECT_FALSE(ReplayFile::LoadRecorded("M0L1.rp").has_value());
  EXPECT_GT(log.Lines().size(), 0u);
  // Without a data folder nothing can be saved, and the save says so.
  ASSERT_TRUE(DataFolder::SetRoot({}));
  EXPECT_FALSE(ReplayFile::Save(Sample(), "M0L0.rp"));
}

}  // namespace
}  // namespace pv
