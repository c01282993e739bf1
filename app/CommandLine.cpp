#include "CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace pv {
namespace {
// Flags that take no value; every other flag takes the next argument (or "=value").
bool IsSwitch(const std::string& f) {
  return f == "--headless" || f == "--help" || f == "-h" || f == "--version" || f == "--verbose" ||
         f == "--prefs-dump";
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    std::string value;
    bool hasValue = false;
    if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasValue = true;
    }
    if (flag.rfind("-", 0) != 0) {
      error = "unexpected argument \"" + flag + "\"";
      return std::nullopt;
    }
    if (IsSwitch(flag)) {
      if (flag == "--headless") cl.headless = true;
      else if (flag == "--help" || flag == "-h") cl.help = true;
      else if (flag == "--version") cl.version = true;
      else if (flag == "--verbose") cl.verbose = true;
      else cl.extra.emplace_back(flag.substr(2), "");
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= argc) {
        error = flag + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    }
    try {
      if (flag == "--scene") {
        cl.scene = value;
      } else if (flag == "--frames") {
        size_t used = 0;
        cl.frames = std::stoi(value, &used);
        if (used != value.size() || cl.frames < 0) throw std::invalid_argument(value);
      } else if (flag == "--dt") {
        size_t used = 0;
        cl.dt = std::stof(value, &used);
        if (used != value.size() || !std::isfinite(cl.dt) || cl.dt <= 0 || cl.dt > 1) throw std::invalid_argument(value);
      } else if (flag == "--data-dir") {
        cl.dataDir = value;
      } else if (flag == "--assets") {
        cl.assets.push_back(value);
      } else if (flag.rfind("--", 0) == 0 && flag.size() > 2) {
        cl.extra.emplace_back(flag.substr(2), value);
      } else {
        error = "unknown flag \"" + flag + "\"";
        return std::nullopt;
      }
    } catch (const std::exception&) {
      error = "bad value \"" + value + "\" for " + flag;
      return std::nullopt;
    }
  }
  return cl;
}

std::string CommandLine::Extra(const std::string& name, const std::string& fallback) const {
  for (const auto& [k, v] : extra)
    if (k == name) return v;
  return fallback;
}

bool CommandLine::HasExtra(const std::string& name) const {
  for (const auto& [k, v] : extra)
    if (k == name) return true;
  return false;
}

std::string CommandLine::Usage() {
  return "usage: pavolette [flags]\n"
         "  --headless          run without a window, with a fixed frame time\n"
         "  --scene NAME        start this scene\n"
         "  --frames N          run N frames, then exit\n"
         "  --dt SECONDS        frame time of headless runs (default 0.02)\n"
         "  --data-dir DIR      where saves and files go (default $XDG_DATA_HOME/pavolette)\n"
         "  --assets DIR        an extra asset folder, searched before the built-in one\n"
         "  --verbose           also print information messages\n"
         "  --prefs-dump        print the stored preferences of the data folder as JSON\n"
         "  --play MODE         with --headless: drive one lesson (career, free_ride) and print the\n"
         "                      result as one JSON line; with --map M, --level L (from 0),\n"
         "                      --vehicle V (index or id, default golf), --input TRACK.json\n"
         "  --screenshot FILE   with --headless: draw off-screen (EGL) and write the last frame\n"
         "                      as a PNG; --size WxH (default 1280x720)\n"
         "  --size WxH          window or picture size\n"
         "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --help              this text\n"
         "  --version           the version\n";
}

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "pavolette").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/pavolette").string();
  return "pavolette-data";
}

}  // namespace pv
