#pragma once
// The flags of the pavolette binary.
#include <optional>
#include <string>
#include <vector>

namespace pv {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool verbose = false;
  std::string scene;                // scene to start; empty for the default
  int frames = -1;                  // frames to run; -1 runs until quit (headless: until the scene ends)
  float dt = 0.02f;                 // headless frame time in seconds
  std::string dataDir;              // where saves go; empty for the default under XDG_DATA_HOME
  std::vector<std::string> assets;  // extra asset folders, searched before the built-in one
  // Every flag not known here, kept for subsystems that read their own (--play, --map, ...).
  std::vector<std::pair<std::string, std::string>> extra;

  // Parses argv; on a bad flag returns nullopt and sets `error`.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
  static std::string Usage();
  // The value of an extra flag, or `fallback`.
  std::string Extra(const std::string& name, const std::string& fallback = "") const;
  bool HasExtra(const std::string& name) const;
};

// $XDG_DATA_HOME/pavolette, else ~/.local/share/pavolette, else ./pavolette-data.
std::string DefaultDataDir();

}  // namespace pv
