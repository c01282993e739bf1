/*
 * Runs the game binary through a shell, collects its standard output and parses the last line as
 * JSON. When popen fails the output is simply empty.
 */
#include "LessonRun.h"

#include <cstdio>

namespace pv::test {

std::string RunGame(const std::string& args) {
  const std::string cmd = std::string(PAVOLETTE_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

nlohmann::json LastJsonLine(const std::string& out) {
  // Skips trailing newlines. Output with nothing else in it gives a null value, not a discarded
  // one.
  size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  size_t start = out.rfind('\n', end);
  // For "a\n{}\n" end is 3 and the newline before it is at 1, so the line starts at 2.
  start = start == std::string::npos ? 0 : start + 1;
  return nlohmann::json::parse(out.substr(start, end - start + 1), nullptr, false);
}

nlohmann::json PlayLesson(const LessonRun& run) {
  const std::string assets = PAVOLETTE_TEST_ASSETS;
  return LastJsonLine(RunGame("--headless --play career --map " + std::to_string(run.map) + " --level " +
                              std::to_string(run.level) + " --vehicle " + run.vehicle + " --assets " +
                              assets + " --input " + assets + "/tracks/" + run.track + " --data-dir " +
                              run.dataDir.string()));
}

}  // namespace pv::test
