// The binary itself: flags, the headless summary line and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string output;
};

// Every run saves into a folder of its own, never the user's.
std::string DataDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/pv-cli-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

// `env` goes before the binary (for example "env -u DISPLAY").
Outcome Pavolette(const std::string& args, const std::string& env = "") {
  std::string cmd = env + " " + PAVOLETTE_BINARY + " --data-dir " + DataDir() + " " + args + " 2>&1";
  Outcome r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

const std::string ASSETS = std::string(" --assets ") + PAVOLETTE_TEST_ASSETS;

TEST(CliTest, HeadlessSceneRunsAndSummarises) {
  Outcome r = Pavolette("--headless --scene demo --frames 100" + ASSETS);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene demo, 100 frames"), std::string::npos) << r.output;
}

TEST(CliTest, BrokenSceneExitsNonZeroNamingFileAndPath) {
  Outcome r = Pavolette("--headless --scene broken --frames 10" + ASSETS);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("scenes/broken.json: $.objects[0].components[0].type: unknown component"),
            std::string::npos)
      << r.output;
}

// The parser's own cases are in CommandLineTest; these are the binary's answers to them.
TEST(CliTest, FlagErrorsHelpAndVersion) {
  struct Case {
    const char* args;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {"--help", 0, "--headless"},
      {"--version", 0, "pavolette "},
      {"--frames", 2, "pavolette: --frames needs a value\n"},
      {"--frmes 3", 2, "pavolette: unknown flag --frmes (did you mean --frames?)\n"},
      {"stray", 2, "unexpected argument"},
      {"--screenshot a.png", 2, "--screenshot needs --headless"},
      {"--headless --assets /no/such/dir", 2, "--assets wants an existing folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Pavolette(c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << r.output;
  }
}

// Runs that cannot give what was asked for say so and fail, instead of an invisible window or a
// black picture.
TEST(CliTest, NoDisplayAndNoCameraAreErrors) {
  Outcome window = Pavolette("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(window.status, 1) << window.output;
  EXPECT_NE(window.output.find("no display to open a window on"), std::string::npos) << window.output;

  const std::string png = DataDir() + "/no-camera.png";
  Outcome shot = Pavolette("--headless --screenshot " + png + " --scene demo --frames 3" + ASSETS);
  EXPECT_EQ(shot.status, 1) << shot.output;
  EXPECT_NE(shot.output.find("scene demo has no camera that draws to the screen"), std::string::npos)
      << shot.output;
  EXPECT_FALSE(std::filesystem::exists(png));
}

// The binary opens libepoxy only when it draws: a run that draws nothing never loads it, and a
// picture still comes out of one that does.
TEST(CliTest, HeadlessRunLoadsNoGl) {
  Outcome r = Pavolette("--headless --scene demo --frames 2" + ASSETS, "env LD_DEBUG=files");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("libc.so"), std::string::npos) << "the loader names what it loads";
  EXPECT_EQ(r.output.find("libepoxy"), std::string::npos) << r.output;
}

TEST(CliTest, HeadlessPictureIsWritten) {
  const std::string png = DataDir() + "/sandbox.png";
  Outcome shot = Pavolette("--headless --screenshot " + png + " --size 160x90 --scene sandbox --frames 2");
  EXPECT_EQ(shot.status, 0) << shot.output;
  EXPECT_NE(shot.output.find("160x90 picture in"), std::string::npos) << shot.output;
  std::error_code ec;
  EXPECT_GT(std::filesystem::file_size(png, ec), 100u) << ec.message();
}

struct CleanUp : ::testing::Environment {
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(DataDir(), ec);
  }
};
const auto* const cleanUp = ::testing::AddGlobalTestEnvironment(new CleanUp);

}  // namespace
