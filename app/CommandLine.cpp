/*
 * Turns argv into a checked CommandLine, with one static table of flags behind every step. Sort
 * first files each word under its table row or among the leftovers. Parse then checks the values
 * row by row, reports a leftover, checks that each flag has the one it needs, and only then fills
 * the plain fields. Value and Usage read the same table for defaults and help texts. The first
 * mistake found ends the parse with a single line of error text.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/play/HeadlessPlay.h"
#include "platform/window/WindowRunner.h"
#include "services/ServiceAddress.h"

namespace pv {
namespace {

// The whole text must be one int: "12x" stops early, "+5" is refused by from_chars, and a number
// too large for int sets ec. Parse relies on this when it calls std::stoi without catching
// anything.
bool IsCount(const std::string& v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && end == v.data() + v.size() && !v.empty() && n >= 0;
}

// strtof also reads "nan" and "inf", which isfinite turns away; *end must be the terminator, so
// "0.02s" fails too.
bool IsFrameTime(const std::string& v) {
  char* end = nullptr;
  float dt = std::strtof(v.c_str(), &end);
  return !v.empty() && *end == '\0' && std::isfinite(dt) && dt > 0 && dt <= 1;
}

bool IsSize(const std::string& v) {
  int w = 0, h = 0;
  return ParseSize(v, w, h);
}

bool IsFolder(const std::string& v) {
  std::error_code ec;
  return std::filesystem::is_directory(v, ec);
}

// Edits (insert, delete, change one letter) that turn `a` into `b`.
size_t EditDistance(const std::string& a, const std::string& b) {
  // One row of the edit table is enough: after pass i, row[j] is the cost of turning the first i
  // letters of `a` into the first j of `b`. Row 0 is j inserts.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous pass's row[j - 1], which the loop has already overwritten by the time it
    // is needed.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The flag a misspelt one most likely meant: the closest by edits, or one it begins; nullptr when
// nothing is near.
const CommandLine::Flag* Nearest(std::string name) {
  name.erase(0, name.find_first_not_of('-'));
  name = name.substr(0, name.find('='));
  const CommandLine::Flag* best = nullptr;
  // The comparison below is strict, so the + 1 lets in up to 2 edits, or a third of the length for
  // longer names: an 11-letter word may be 3 edits away. On a tie the earlier row of the table
  // stays.
  size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
  for (const CommandLine::Flag& f : CommandLine::Flags()) {
    const std::string candidate = f.name;
    size_t d = EditDistance(name, candidate);
    // A shortened name counts as one edit however much is missing: "full" is 6 inserts from
    // "fullscreen", beyond the limit of 2, yet is still suggested. Below 3 letters a beginning
    // says too little.
    if (name.size() >= 3 && candidate.rfind(name, 0) == 0) d = 1;
    if (d < bestDistance) best = &f, bestDistance = d;
  }
  return best;
}

// The result points into the static table, so it stays valid, and Sort can work out the row number
// from it.
const CommandLine::Flag* Find(const std::string& name) {
  for (const CommandLine::Flag& f : CommandLine::Flags())
    if (name == f.name) return &f;
  return nullptr;
}

// A value that is itself one of our flags means the value was left out ("--scene --headless").
bool IsFlagName(const std::string& v) {
  // A dash alone does not make a flag: "-5" matches no row, so it goes on to the flag's own check,
  // which gives the more exact error.
  if (v.empty() || v[0] != '-') return false;  // most values: no flag to build and compare
  for (const CommandLine::Flag& f : CommandLine::Flags()) {
    const std::string dashed = std::string("--") + f.name;
    if (v == dashed || v.rfind(dashed + "=", 0) == 0 || (f.letter && v == std::string("-") + f.letter))
      return true;
  }
  return false;
}

// Where the texts of --help begin.
constexpr size_t HELP_COLUMN = 24;

constexpr const char* ABOUT =
    "Pavolette, a driving-school game. Exit status: 0 when the run went well, 1 when it did not\n"
    "(an error was logged, or a lesson failed), 2 for wrong flags.\n";

// The names of a row as --help shows them ("-h,--help", "--scene NAME").
std::string Names(const CommandLine::Flag& f) {
  std::string names = (f.letter ? std::string("-") + f.letter + "," : "") + "--" + f.name;
  if (f.value) names += std::string(" ") + f.value;
  return names;
}

// The command line sorted by flag: every value of each row of the table (a switch gets "true"
// each time it is given), and what names no row, in order.
struct Sorted {
  std::vector<std::vector<std::string>> values;  // by row
  std::vector<bool> seen;                        // by row
  std::vector<std::string> rest;
};

Sorted Sort(int argc, const char* const* argv) {
  const std::vector<CommandLine::Flag>& flags = CommandLine::Flags();
  // Both lists have one entry per table row, under the same index, which is how Parse finds them
  // again.
  Sorted out{std::vector<std::vector<std::string>>(flags.size()), std::vector<bool>(flags.size()), {}};
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const CommandLine::Flag* f = nullptr;
    std::optional<std::string> attached;  // the value after "=", when given so
    // A bare "--" is too short for this branch and ends among the leftovers. In "--scene=menu" the
    // "=" is at 7, so the name is the 5 letters from 2 on; only the first "=" splits, and a value
    // may contain more.
    if (word.size() > 2 && word.rfind("--", 0) == 0) {
      const size_t eq = word.find('=');
      f = Find(word.substr(2, eq == std::string::npos ? std::string::npos : eq - 2));
      if (eq != std::string::npos) attached = word.substr(eq + 1);
    } else if (word.size() == 2 && word[0] == '-' && word[1] != '-') {
      for (const CommandLine::Flag& g : flags)
        if (g.letter == word[1]) f = &g;
    }
    if (!f) {
      out.rest.push_back(word);
      continue;
    }
    // Works because `f` points into the vector's contiguous storage, from either lookup above.
    const size_t row = static_cast<size_t>(f - flags.data());
    // Set before any value is looked for: a flag that ends the line is seen but has no value, and
    // Parse can tell that from a flag not given.
    out.seen[row] = true;
    if (!f->value)
      out.values[row].push_back(attached ? *attached : "true");
    else if (attached)
      out.values[row].push_back(*attached);
    else if (i + 1 < argc)
      out.values[row].push_back(argv[++i]);  // even a flag: the check below names the missing value
  }
  return out;
}

}  // namespace

// Built on the first call and never changed, so pointers and row numbers into it hold for the
// whole run. The row order is also the order of --help and of the checks in Parse, and so decides
// which of several mistakes is reported.
const std::vector<CommandLine::Flag>& CommandLine::Flags() {
  static const std::vector<Flag> flags = {
      {.name = "headless", .help = "run without a window, with a fixed frame time"},
      {.name = "scene", .value = "NAME", .help = "start this scene", .byDefault = "splash"},
      {.name = "frames",
       .value = "N",
       .help = "run N frames, then exit",
       .wants = "a whole number of 0 or more",
       .check = IsCount},
      {.name = "dt",
       .value = "SECONDS",
       .help = "the fixed frame time",
       .byDefault = "0.02",
       .needs = "headless",
       .wants = "seconds above 0, at most 1",
       .check = IsFrameTime},
      {.name = "data-dir",
       .value = "DIR",
       .help = "where saves and files go (default $XDG_DATA_HOME/pavolette)"},
      {.name = "assets",
       .value = "DIR",
       .help = "an extra asset folder, searched before the built-in one",
       .wants = "an existing folder",
       .check = IsFolder,
       .repeatable = true},
      {.name = "verbose", .help = "also print information messages"},
      {.name = "prefs-dump", .help = "print the stored preferences as JSON, then exit"},
      {.name = "play",
       .value = "MODE",
       .help = "drive one lesson (career, free_ride, multiplayer), print the result as JSON",
       .needs = "headless"},
      {.name = "map", .value = "M", .help = "the map, from 0", .needs = "play"},
      {.name = "level",
       .value = "L",
       .help = "the lesson, from 0; a list (0,3,5) or all drives each in turn",
       .needs = "play"},
      {.name = "vehicle",
       .value = "V",
       .help = "the car, an index or an id",
       .byDefault = HeadlessPlay::DEFAULT_VEHICLE,
       .needs = "play"},
      {.name = "input", .value = "TRACK", .help = "the input track (JSON) to drive", .needs = "play"},
      {.name = "autopilot", .help = "the instructor drives the lesson", .needs = "play"},
      {.name = "careless",
       .value = "RULE",
       .help = "the instructor ignores one rule: belt, blinker, stop, red, speed or exit",
       .needs = "autopilot"},
      {.name = "record-track",
       .value = "FILE",
       .help = "write the drive as an input track (with several lessons: a folder, one file each)",
       .needs = "play"},
      {.name = "screenshot",
       .value = "FILE",
       .help = "draw off-screen (EGL), write the last frame as a PNG (with --play: of the drive)",
       .needs = "headless"},
      {.name = "size",
       .value = "WxH",
       .help = "window or picture size",
       .byDefault = "1280x720",
       .wants = "WIDTHxHEIGHT, like 1280x720",
       .check = IsSize},
      {.name = "service",
       .value = "URL",
       .help = "the match service's base address, kept for later runs (first http://127.0.0.1:8470)",
       .wants = "an http:// or https:// address",
       .check = ServiceAddress::IsValid},
      {.name = "fullscreen", .help = "start in fullscreen (F11 or Alt+Enter toggles it)"},
      {.name = "help", .help = "this text", .letter = 'h'},
      {.name = "version", .help = "the version"},
  };
  return flags;
}

// The order of the stages decides the message: values first, then leftover words, then needed
// flags. Since these checks come before the caller looks at `help`, a bad flag beside --help is
// still an error.
std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
  auto fail = [&error](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  Sorted sorted = Sort(argc, argv);
  CommandLine cl;
  const std::vector<Flag>& flags = Flags();
  for (size_t i = 0; i < flags.size(); ++i) {
    const Flag& f = flags[i];
    if (!sorted.seen[i]) continue;
    const std::string dashed = std::string("--") + f.name;
    std::vector<std::string> values;
    if (f.value) {
      values = std::move(sorted.values[i]);
      if (values.empty()) return fail(dashed + " needs a value");  // the last word of the line
      for (const std::string& v : values) {
        // The flag test comes before the row's own check, so "--frames --headless" is reported as
        // a missing value and not as a bad number. Rows without a check need it as well, or they
        // would take the flag as their value.
        if (v.empty() || IsFlagName(v)) return fail(dashed + " needs a value");
        if (f.check && !f.check(v)) return fail(dashed + " wants " + f.wants + ", not \"" + v + "\"");
      }
      // `values` cannot be empty here, so end() - 1 is valid. "--frames 5 --frames 9" keeps 9, but
      // the 5 had to pass the check too.
      if (!f.repeatable) values.erase(values.begin(), values.end() - 1);  // the last one holds
    } else {
      // A plain switch was stored as "true", so "--headless=true" passes as well, while
      // "--headless=false" is refused.
      for (const std::string& v : sorted.values[i])
        if (v != "true") return fail(dashed + " takes no value");
    }
    // A switch is stored with an empty list: its presence in the map is what Has reports.
    cl.given[f.name] = std::move(values);
  }
  // After the values: a flag that swallowed the next flag as its value leaves that one's value
  // over, and the missing value is the real mistake.
  if (!sorted.rest.empty()) {
    const std::string& first = sorted.rest.front();
    // A word without a leading dash, or a lone "-", is no misspelt flag, so no suggestion is
    // looked for.
    if (first.rfind("-", 0) != 0 || first == "-") return fail("unexpected argument \"" + first + "\"");
    const Flag* near = Nearest(first);
    return fail("unknown flag " + first + (near ? std::string(" (did you mean --") + near->name + "?)" : ""));
  }
  // Only the direct need is tested, but every given flag is tested, so chains hold: --careless
  // needs --autopilot, that needs --play, and that needs --headless.
  for (const Flag& f : flags)
    if (f.needs && cl.Has(f.name) && !cl.Has(f.needs))
      return fail(std::string("--") + f.name + " needs --" + f.needs);

  cl.headless = cl.Has("headless");
  cl.help = cl.Has("help");
  cl.version = cl.Has("version");
  cl.verbose = cl.Has("verbose");
  cl.scene = cl.Value("scene");
  if (cl.Has("frames")) cl.frames = std::stoi(cl.Value("frames"));
  // Without --dt this parses the table's default, so that row must keep one: std::stof throws on
  // an empty string.
  cl.dt = std::stof(cl.Value("dt"));
  cl.dataDir = cl.Value("data-dir");
  // Takes the whole list, since Value would return only the last folder.
  if (cl.Has("assets")) cl.assets = cl.given["assets"];
  return cl;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
  // A switch has an empty list, so it falls through to the table default or `fallback` and never
  // reaches back() on an empty vector.
  if (auto it = given.find(name); it != given.end() && !it->second.empty()) return it->second.back();
  const Flag* f = Find(name);
  return f && f->byDefault ? f->byDefault : fallback;
}

std::string CommandLine::Usage() {
  std::string out = std::string(ABOUT) + "\nUsage: pavolette [flags]\n\nFlags:\n";
  for (const Flag& f : Flags()) {
    std::string line = "  " + Names(f);
    // Pads to the help column, but adds at least one space, so a long name pushes its text right
    // instead of being cut. "  --dt SECONDS" has 14 characters and gets 10 spaces.
    line.resize(std::max(line.size() + 1, HELP_COLUMN), ' ');
    if (f.needs) line += std::string("with --") + f.needs + ": ";
    line += f.help;
    if (f.byDefault) line += std::string(" (default ") + f.byDefault + ")";
    if (f.repeatable) line += "; may be given again";
    out += line + "\n";
  }
  return out + "\n";
}

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  // An empty or relative XDG_DATA_HOME counts as unset; a relative one would make the folder
  // depend on the working directory, as the last resort below does.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "pavolette").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local/share/pavolette").string();
  return "pavolette-data";
}

}  // namespace pv
