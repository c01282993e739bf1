#pragma once
// A lesson played by the game binary itself (PAVOLETTE_BINARY of the test target): `--headless
// --play career` on the test assets with an input track, into a data folder of the test's own.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace pv::test {

// Runs the binary with fixed arguments (no outside input reaches the command) and returns stdout.
std::string RunGame(const std::string& args);

// The last line of OUT parsed as JSON; a discarded value when that line is not JSON.
nlohmann::json LastJsonLine(const std::string& out);

struct LessonRun {
  int map = 0;
  int level = 0;
  std::string vehicle;
  std::string track;  // file name in the test assets' tracks/
  std::filesystem::path dataDir;
};

// The printed result of the drive.
nlohmann::json PlayLesson(const LessonRun& run);

}  // namespace pv::test
