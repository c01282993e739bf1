/*
 * Reads the seed drives of a folder and passes each through MatchService::Seed, counting those
 * accepted; a refused one is logged and the rest still load.
 */
#include "SeedReplays.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace pv::service {

int SeedReplays(MatchService& service, const std::string& folder, FILE* log) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With ec given, a folder that cannot be opened yields no entries, so the result is 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".rp") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes each start load the files in the same order.
  std::sort(files.begin(), files.end());
  int stored = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (service.Seed("seed:" + path.filename().string(), text.str(), error))
      ++stored;
    else if (log)
      std::fprintf(log, "seed %s refused: %s\n", path.filename().string().c_str(), error.c_str());
  }
  return stored;
}

}  // namespace pv::service
