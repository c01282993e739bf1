// The README's --play example, run as it stands there: the command it shows must print the line it
// shows, and the track it shows must be the file the command reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

namespace fs = std::filesystem;

struct Example {
  std::vector<std::string> command;  // words, "pavolette" first
  std::string line;                  // what it prints
  std::string track;                 // the track shown after it
};

// The indented block that holds "pavolette --headless" and "--play", with its continuation lines,
// the line after it, and the next indented block that starts with {"duration".
Example ReadExample(const fs::path& readme) {
  std::ifstream in(readme);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  Example ex;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (ex.command.empty() && l.rfind("    pavolette --headless", 0) == 0 &&
        l.find("--play") != std::string::npos) {
      std::string joined;
      for (; i < lines.size(); ++i) {
        std::string part = lines[i];
        bool more = !part.empty() && part.back() == '\\';
        joined += (more ? part.substr(0, part.size() - 1) : part) + " ";
        if (!more) break;
      }
      std::istringstream words(joined);
      for (std::string w; words >> w;) ex.command.push_back(w);
      if (i + 1 < lines.size()) ex.line = lines[i + 1].substr(lines[i + 1].find_first_not_of(' '));
    } else if (!ex.command.empty() && ex.track.empty() && l.rfind("    {\"duration\"", 0) == 0) {
      for (; i < lines.size() && lines[i].rfind("    ", 0) == 0; ++i) ex.track += lines[i] + "\n";
    }
  }
  return ex;
}

// Runs `argv` in `dir` without a shell and returns what it printed on standard output.
std::string RunIn(const std::vector<std::string>& argv, const fs::path& dir, int& status) {
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (chdir(dir.c_str()) == 0) execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return text;
}

TEST(ReadmeExampleTest, ThePlayExamplePrintsWhatItShows) {
  const fs::path source = PAVOLETTE_SOURCE_DIR;
  Example ex = ReadExample(source / "README.md");
  ASSERT_GE(ex.command.size(), 2u) << "no --play example in the README";
  ASSERT_FALSE(ex.line.empty());

  // Only the data folder changes, to one of the test's own, and the binary is the one just built.
  const fs::path data = fs::temp_directory_path() / ("pv-readme-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::vector<std::string> argv = ex.command;
  argv[0] = PAVOLETTE_BINARY;
  std::string input;
  for (size_t i = 1; i + 1 < argv.size(); ++i) {
    if (argv[i] == "--data-dir") argv[i + 1] = data.string();
    if (argv[i] == "--input") input = argv[i + 1];
  }
  int status = -1;
  std::string printed = RunIn(argv, source, status);
  fs::remove_all(data);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(printed, ex.line + "\n");

  ASSERT_FALSE(input.empty());
  std::ifstream file(source / input);
  ASSERT_TRUE(file) << input;
  EXPECT_EQ(nlohmann::json::parse(ex.track, nullptr, false), nlohmann::json::parse(file, nullptr, false))
      << "the track the README shows is not " << input;
}

// The README's flag list is the --help list, line for line.
TEST(ReadmeExampleTest, TheFlagListIsTheHelpList) {
  std::ifstream in(fs::path(PAVOLETTE_SOURCE_DIR) / "README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  std::istringstream help(pv::CommandLine::Usage());
  for (std::string line; std::getline(help, line);) {
    if (line.rfind("  -", 0) == 0) {
      EXPECT_NE(readme.str().find("\n    " + line + "\n"), std::string::npos) << line;
    }
  }
}

}  // namespace
