#pragma once
// The flags of the pavolette binary. One table (CommandLine::Flags) drives the parsing, the checks
// of each value and --help; a new flag is one row there.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pv {

struct CommandLine {
  struct Flag {
    const char* name;                 // without the leading dashes
    const char* value = nullptr;      // what the value is called in --help; nullptr for a switch
    const char* help = "";            // its text in --help
    const char* byDefault = nullptr;  // the value when the flag is not given; --help shows it
    // Another flag this one only works with ("headless" for the off-screen runs); --help says so.
    const char* needs = nullptr;
    // What a good value looks like, for the error line ("a whole number of 0 or more").
    const char* wants = nullptr;
    bool (*check)(const std::string& value) = nullptr;  // accepts a good value; nullptr takes any
    bool repeatable = false;                            // every value is kept, in order
    char letter = 0;                                    // a one-letter form ('h' for -h)
  };
  static const std::vector<Flag>& Flags();

  bool headless = false;
  bool help = false;
  bool version = false;
  bool verbose = false;
  std::string scene;                // scene to start
  int frames = -1;                  // frames to run; -1 runs until quit (headless: until the scene ends)
  float dt = 0.02f;                 // headless frame time in seconds
  std::string dataDir;              // where saves go; empty for the default under XDG_DATA_HOME
  std::vector<std::string> assets;  // extra asset folders, searched before the built-in one
  // Every flag given, by name without dashes, with its values in order (a switch has none).
  std::map<std::string, std::vector<std::string>> given;

  // Parses argv; on a bad flag returns nothing and sets `error` to one line naming the flag.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
  static std::string Usage();
  bool Has(const std::string& name) const { return given.count(name) != 0; }
  // The last value of a flag; when it was not given, its default from the table, else `fallback`.
  std::string Value(const std::string& name, const std::string& fallback = "") const;
};

// $XDG_DATA_HOME/pavolette, else ~/.local/share/pavolette, else ./pavolette-data.
std::string DefaultDataDir();

}  // namespace pv
