// The flag table: command lines and what they parse to, or the one error line they give.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace pv {
namespace {

// Every flag given, in table order: "name" for a switch, "name=value" per value.
std::string Given(const CommandLine& cl) {
  std::string out;
  // Walks the table and not the parsed map, so the result does not depend on the order typed:
  // "--frames=5 --dt=0.01 --headless" gives "headless frames=5 dt=0.01".
  for (const CommandLine::Flag& f : CommandLine::Flags()) {
    auto it = cl.given.find(f.name);
    if (it == cl.given.end()) continue;
    // A switch is present with an empty list of values, so it prints its bare name and the loop
    // below adds nothing.
    if (it->second.empty()) out += std::string(out.empty() ? "" : " ") + f.name;
    for (const std::string& v : it->second) out += std::string(out.empty() ? "" : " ") + f.name + "=" + v;
  }
  return out;
}

// Puts the program name first, as argv has it, then splits at white space. There is no quoting, so
// a case cannot hold a value with a space in it.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words{"pavolette"};
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(CommandLineTest, ParsesOrNamesTheMistake) {
  struct Case {
    const char* args;
    const char* given;  // what parses, when `error` is empty
    const char* error;
  };
  const std::string assets = PAVOLETTE_TEST_ASSETS;
  // The rows also pin down how flags interact. A repeated --scene keeps the last value, and -h is
  // stored under the name help. In "--frames --headless" the second word counts as a flag, so the
  // value is missing, whereas "-3" is taken as the value and fails the range check. A flag that
  // depends on another, such as --map on --play, is refused when that one is absent.
  const Case cases[] = {
      {"", "", ""},
      {"--headless --scene demo --frames 100", "headless scene=demo frames=100", ""},
      {"--frames=5 --dt=0.01 --headless", "headless frames=5 dt=0.01", ""},
      // A switch takes nothing: the flag after it is a flag of its own.
      {"--fullscreen --frames 3", "frames=3 fullscreen", ""},
      {"--scene a --scene b", "scene=b", ""},
      {"--headless --play career --map 0 --level 1 --vehicle mini --input t.json",
       "headless play=career map=0 level=1 vehicle=mini input=t.json", ""},
      {"--headless --screenshot a.png --size 640x360", "headless screenshot=a.png size=640x360", ""},
      {"-h", "help", ""},
      {"--prefs-dump --data-dir /tmp/x", "data-dir=/tmp/x prefs-dump", ""},
      {"--frmes 3", "", "unknown flag --frmes (did you mean --frames?)"},
      {"--fulscreen", "", "unknown flag --fulscreen (did you mean --fullscreen?)"},
      {"--full", "", "unknown flag --full (did you mean --fullscreen?)"},
      {"-scene demo", "", "unknown flag -scene (did you mean --scene?)"},
      {"--wibble", "", "unknown flag --wibble"},
      {"stray", "", "unexpected argument \"stray\""},
      {"--frames", "", "--frames needs a value"},
      {"--frames --headless", "", "--frames needs a value"},
      {"--scene= --headless", "", "--scene needs a value"},
      {"--frames -3", "", "--frames wants a whole number of 0 or more, not \"-3\""},
      {"--frames 2x", "", "--frames wants a whole number of 0 or more, not \"2x\""},
      {"--headless --dt 0", "", "--dt wants seconds above 0, at most 1, not \"0\""},
      {"--headless --dt nan", "", "--dt wants seconds above 0, at most 1, not \"nan\""},
      {"--size 1280", "", "--size wants WIDTHxHEIGHT, like 1280x720, not \"1280\""},
      {"--assets /no/such/folder", "", "--assets wants an existing folder, not \"/no/such/folder\""},
      {"--headless=yes", "", "--headless takes no value"},
      {"--screenshot a.png", "", "--screenshot needs --headless"},
      {"--dt 0.01", "", "--dt needs --headless"},
      {"--play career", "", "--play needs --headless"},
      {"--headless --map 1", "", "--map needs --play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Owns the text that argv points into, so it must stay alive and unchanged until Parse and the
    // checks are done.
    std::vector<std::string> words = Words(c.args);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::string error;
    auto cl = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
    // Compared in both kinds of case, so a successful parse must also leave the error empty.
    EXPECT_EQ(error, c.error);
    if (*c.error == 0) {
      // Guards the dereference below. A failure here ends the whole test, so the remaining cases
      // do not run.
      ASSERT_TRUE(cl);
      EXPECT_EQ(Given(*cl), c.given);
    } else {
      EXPECT_FALSE(cl);
    }
  }
}

// Checks the typed members, where the table test above sees only the strings that were given.
TEST(CommandLineTest, TypedValuesAndRepeatedFolders) {
  const std::string assets = PAVOLETTE_TEST_ASSETS;
  const char* argv[] = {"pavolette", "--headless", "--frames",     "7",        "--dt",         "0.05",
                        "--verbose", "--assets",   assets.c_str(), "--assets", assets.c_str(), "--data-dir",
                        "/tmp/d"};
  std::string error;
  // The array has no closing null pointer, so its length alone tells Parse where to stop.
  auto cl = CommandLine::Parse(static_cast<int>(std::size(argv)), argv, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->verbose);
  EXPECT_FALSE(cl->help);
  EXPECT_EQ(cl->frames, 7);
  EXPECT_FLOAT_EQ(cl->dt, 0.05f);
  EXPECT_EQ(cl->dataDir, "/tmp/d");
  // Unlike --scene, --assets collects its values, and the same folder given twice is kept twice.
  EXPECT_EQ(cl->assets, (std::vector<std::string>{assets, assets}));
  EXPECT_EQ(cl->scene, "splash") << "the default of the table";
  // A flag that was not given yields the fallback passed as the second argument.
  EXPECT_EQ(cl->Value("input", "none"), "none");
}

// Loops over the same table that Parse is tested against, so a new flag is covered without
// touching this test.
TEST(CommandLineTest, HelpListsEveryFlagOfTheTable) {
  const std::string help = CommandLine::Usage();
  for (const CommandLine::Flag& f : CommandLine::Flags()) {
    // A switch has a null value text and is looked for by name alone; other flags must show their
    // placeholder one space after the name.
    std::string line = std::string("--") + f.name + (f.value ? std::string(" ") + f.value : "");
    EXPECT_NE(help.find(line), std::string::npos) << line;
    EXPECT_NE(help.find(f.help), std::string::npos) << f.help;
  }
  // This phrase is written out here and not read from the table, so rewording it in the help means
  // changing it here too.
  EXPECT_NE(help.find("with --headless: draw off-screen"), std::string::npos) << help;
}

}  // namespace
}  // namespace pv
