// `pavolette --headless --play multiplayer` against the service binary on 127.0.0.1: the lobby's
// upload and search, the race on the opponent's lesson, and who is credited.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServiceProcess.h"
#include "multiplayer/ReplayData.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// What one run left behind: the exit code and the JSON it printed. The status stays -1 if the
// program could not be started or did not exit normally.
struct Outcome {
  int status = -1;
  nlohmann::json line;
};

// The fixture runs the real binary as a child process and judges it by its exit code and its JSON
// output. Seed and Track write the opponent and the driving script into the temp folder, and each
// player name gets a data folder of its own there. Runs under the same name share their stored
// settings.
class MultiplayerPlayCliTest : public ::testing::Test {
 protected:
  Outcome Pavolette(const std::string& who, const std::string& args) {
    // Errors go to a file, so that the output read through the pipe holds nothing but the result.
    const std::string cmd = std::string(PAVOLETTE_BINARY) + " --headless --data-dir " + (dir / who).string() +
                            " --assets " + PAVOLETTE_TEST_ASSETS + " " + args + " 2>>" +
                            (dir / "stderr.txt").string();
    Outcome r;
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // Called only once the output has been read to its end. It waits for the program and returns a
    // wait status, from which the exit code still has to be extracted.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    // With exceptions off, broken or empty output gives a value that is not an object, which the
    // test can report.
    r.line = nlohmann::json::parse(out, nullptr, false);
    return r;
  }
  // An opponent on lesson 0 of the city with the given score, standing at the start.
  void Seed(int xp) {
    ReplayData d;
    d.playerName = "Seeded";
    d.vehicleId = 8;
    d.xp = xp;
    for (int i = 0; i < 5; ++i) d.Transforms.emplace_back(Vector3(0, 0, 0), Quaternion(1, 0, 0, 0), 0.1f);
    fs::create_directories(dir / "seeds");
    // Replaces the file of an earlier call, so only the latest score is on offer. The temporary
    // stream closes at the end of the statement, before a service reads the folder.
    std::ofstream(dir / "seeds" / "M0L0.rp") << d.ToJSON();
  }
  std::string Track() {
    std::ofstream(dir / "track.json")
        << R"({"inputs": [{"time": 0, "seatbelt": true}, {"time": 0.1, "throttle": 0.6},
                                           {"time": 5.2, "throttle": 0, "brake": 1}], "duration": 20})";
    return (dir / "track.json").string();
  }
  TempFolder temp;
  // Takes its value from temp and must therefore be declared after it.
  fs::path dir = temp.Path();
};

TEST_F(MultiplayerPlayCliTest, ARaceIsWonOrLostOnTheOpponentsScore) {
  struct Case {
    int opponentXp;
    const char* race;
    int coins;
  };
  // A score of 0 cannot beat the player, since a tie also wins, while 5000 is meant to be out of
  // reach for this short drive.
  for (const Case& c : {Case{0, "won", 30}, Case{5000, "lost", 0}}) {
    SCOPED_TRACE(c.race);
    Seed(c.opponentXp);
    // Each case gets a fresh service folder, so the second race can't meet a drive stored during
    // the first.
    service::ServiceProcess service(dir / ("service-" + std::string(c.race)),
                                    {"--seeds", (dir / "seeds").string()});
    ASSERT_TRUE(service.Running()) << service.Output();
    const std::string who = std::string("player-") + c.race;
    // Lesson 5 is asked for, but the only opponent drove lesson 0, and the race has to take place
    // there.
    Outcome r = Pavolette(who, "--play multiplayer --map 0 --level 5 --vehicle golf --input " + Track() +
                                   " --service " + service.BaseUrl());
    ASSERT_TRUE(r.line.is_object()) << r.line;
    EXPECT_EQ(r.line["outcome"], "completed") << r.line;
    EXPECT_EQ(r.line["race"], c.race);
    EXPECT_EQ(r.line["opponent"], "Seeded");
    EXPECT_EQ(r.line["opponentScore"], c.opponentXp);
    EXPECT_EQ(r.line["coins"], c.coins);
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(MultiplayerPlayCliTest, WithoutAnOpponentOrAServiceTheLobbySaysNoMatch) {
  service::ServiceProcess empty(dir / "empty", {"--no-seeds"});
  ASSERT_TRUE(empty.Running());
  const std::string url = empty.BaseUrl();
  Outcome none = Pavolette("p", "--play multiplayer --map 1 --service " + url);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.line["outcome"], "failed");
  // The text is kept rather than spelled out, because the offline run below must give the same
  // reason.
  const std::string noMatch = none.line.value("reason", "");
  EXPECT_FALSE(noMatch.empty());
  empty.Stop();
  Outcome offline = Pavolette("p", "--play multiplayer --map 1");  // the stored address, now unreachable
  EXPECT_EQ(offline.line["reason"], noMatch);
}

}  // namespace
}  // namespace pv
