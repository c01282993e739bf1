/*
 * Checks which addresses may be opened, and that an allowed one is handed to an external opener
 * program. A small script stands in for the opener and records its arguments in a file that the
 * test reads. The opener setting outlasts a single call, so the test puts the default back by
 * setting an empty one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/TempFolder.h"
#include "platform/system/Links.h"

namespace pv {
namespace {
namespace fs = std::filesystem;

TEST(Links, OnlyWebAndMailAddresses) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.kelvara.pavolette", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:support@example.com?subject=Pavolette%20%7C%20ENG%20%7C%20v47", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"-e http://example.com", false},
      {"https://example.com/\nsecond line", false},
      {"", false},
      {"https://" + std::string(Links::MAX_LENGTH, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Links::IsAllowed(c.url), c.allowed) << c.url;
}

// The address reaches the opener as its one argument, exactly as given: no shell sees it.
TEST(Links, OpensWithoutAShell) {
  TempFolder tmp;
  fs::path out = tmp.Path() / "args";
  fs::path opener = tmp.Path() / "opener";
  // The script writes to a ".part" file and renames it when complete, so the waiting loop below
  // cannot find a half-written result.
  ASSERT_TRUE(Files::WriteText(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() +
                                           ".part'\nmv '" + out.string() + ".part' '" + out.string() +
                                           "'\n"));
  ::chmod(opener.c_str(), 0755);
  Links::SetOpener(opener.string());
  // A shell would run the touch command in this address and create "pwned"; the file's absence
  // shows that none did.
  const std::string url =
      "https://example.com/a?b=1&c=$(touch " + (tmp.Path() / "pwned").string() + ");d`id`|e";
  EXPECT_TRUE(Links::Open(url));
  // The script runs as a separate process, so its result is polled for, at most 500 times 10 ms,
  // about 5 seconds.
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Files::ReadText(out).ValueOr(""), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(tmp.Path() / "pwned"));

  // With the old result gone, a file found at the end would mean that a refused address had
  // reached the script.
  fs::remove(out);
  LogCapture log;
  EXPECT_FALSE(Links::Open("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains(Log::Level::WARNING, "refusing"));
  Links::SetOpener((tmp.Path() / "no-such-opener").string());
  EXPECT_FALSE(Links::Open("https://example.com"));
  Links::SetOpener("");
  EXPECT_EQ(Links::Opener(), Links::DEFAULT_OPENER);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace pv
