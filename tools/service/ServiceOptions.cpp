/*
 * Turns the command line into ServiceOptions in one pass from left to right. Flags that take a
 * value consume the argument after them, and numbers go through one checked conversion. The first
 * unknown flag or bad value ends the parse with a message, and fields set by earlier flags keep
 * their new values. When a flag is repeated, the last one wins.
 */
#include "ServiceOptions.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>

namespace pv::service {

namespace {

template <class T>
bool ToNumber(std::string_view text, T& out, T low, T high) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "80x" converts to 80 but is refused
  // because the end was not reached. A number too large for T, such as 70000 for a uint16_t, comes
  // back as an error code. On refusal `out` keeps its default.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

const char* ServiceOptions::Usage() {
  return "usage: pavolette-service --data-dir DIR [flags]\n"
         "  --port N             port to listen on (default 8470; 0 picks a free one)\n"
         "  --bind ADDRESS       IPv4 address to listen on (default 127.0.0.1)\n"
         "  --data-dir DIR       the service's folder: service.db, webconfig/api_v3.json,\n"
         "                       webconfig/ads_480x320/ (files an operator edits)\n"
         "  --database TARGET    a SQLite file, or a PostgreSQL connection string\n"
         "                       (postgresql://... or key=value ...) shared by several services\n"
         "  --seeds DIR          folder of seed drives (*.rp) loaded at start\n"
         "  --no-seeds           start without seed drives\n"
         "  --threads N          worker threads (default 32)\n"
         "  --address-rate N     requests a minute per address (default 120, 0 = no limit)\n"
         "  --player-rate N      uploads and searches a minute per player (default 30, 0 = no limit)\n"
         "  --max-speed-kmh V    top speed of the fastest car (default 330); faster replays are refused\n"
         "  --help               this text\n"
         "Stops cleanly on SIGTERM or SIGINT. One line per request goes to standard output.\n";
}

bool ServiceOptions::Parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Advancing i here makes the loop skip the value, so it is not read as a flag in the next
    // turn.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (flag == "--help" || flag == "-h") {
      help = true;
    } else if (flag == "--no-seeds") {
      noSeeds = true;
    } else if (flag == "--port") {
      // The type is spelled out because port is a uint16_t while the bounds are int literals,
      // which would make the deduction of T ambiguous.
      ok = value(v) && ToNumber<uint16_t>(v, port, 0, 65535);
    } else if (flag == "--bind") {
      ok = value(bind);
    } else if (flag == "--data-dir") {
      ok = value(dataDir) && !dataDir.empty();
    } else if (flag == "--database") {
      ok = value(database);
    } else if (flag == "--seeds") {
      ok = value(seeds);
    } else if (flag == "--threads") {
      ok = value(v) && ToNumber(v, threads, 1, 256);
    } else if (flag == "--address-rate") {
      ok = value(v) && ToNumber(v, addressRate, 0, 1000000);
    } else if (flag == "--player-rate") {
      ok = value(v) && ToNumber(v, playerRate, 0, 1000000);
    } else if (flag == "--max-speed-kmh") {
      ok = value(v) && ToNumber(v, maxSpeedKmh, 1.0f, 2000.0f);
    } else {
      error = "unknown flag " + std::string(flag);
      return false;
    }
    if (!ok) {
      error = "bad or missing value for " + std::string(flag);
      return false;
    }
  }
  // Checked after the loop since flags come in any order. --help alone needs no folder, but a bad
  // flag beside it still fails above.
  if (!help && dataDir.empty()) {
    error = "--data-dir is required";
    return false;
  }
  return true;
}

}  // namespace pv::service
