// The binary itself: flags, the headless summary line and the exit status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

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

Outcome Pavolette(const std::string& args) {
  std::string cmd = std::string(PAVOLETTE_BINARY) + " --data-dir " + DataDir() + " " + args + " 2>&1";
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

TEST(CliTest, FlagErrorsHelpAndVersion) {
  struct Case {
    const char* args;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {"--help", 0, "--headless"},
      {"--version", 0, "pavolette "},
      {"--frames", 2, "--frames needs a value"},
      {"--frames -3", 2, "bad value"},
      {"--dt 0", 2, "bad value"},
      {"stray", 2, "unexpected argument"},
      {"--headless --assets /no/such/dir", 2, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Pavolette(c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << r.output;
  }
}

struct CleanUp : ::testing::Environment {
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(DataDir(), ec);
  }
};
const auto* const cleanUp = ::testing::AddGlobalTestEnvironment(new CleanUp);

}  // namespace
