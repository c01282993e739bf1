/*
 * Checks that a process-wide cache hands out one parsed JSON document while a file is unchanged,
 * and parses again after an edit or a failure. The fixture writes one temporary file and reads it
 * through the cache with a parser that counts its runs, so the count shows whether a read was
 * answered from the cache. Setup and teardown both empty the shared cache, so no document passes
 * from one test to the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/json/Json.h"
#include "platform/scene/DocumentCache.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

class DocumentCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = fs::temp_directory_path() / ("pv-doc-cache-" + std::to_string(::getpid()) + ".json");
    DocumentCache::Get().Clear();
  }
  void TearDown() override {
    fs::remove(file);
    DocumentCache::Get().Clear();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next Read.
  void Write(const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
  Result<DocumentCache::Document> Read() {
    return DocumentCache::Get().Read(file, 1u << 20, [this](const std::string& text) {
      ++parses;
      return JsonParse(text);
    });
  }

  fs::path file;
  int parses = 0;
};

TEST_F(DocumentCacheTest, AnUnchangedFileIsParsedOnceAndAnEditIsSeenAtOnce) {
  Write(R"({"a": 1})");
  auto first = Read();
  auto second = Read();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->get(), second->get()) << "the same document";
  EXPECT_EQ(parses, 1);
  // Same size, written straight after: the time stamps may not tell, the content does.
  Write(R"({"a": 2})");
  auto edited = Read();
  ASSERT_TRUE(edited);
  EXPECT_EQ((**edited)["a"], 2);
  EXPECT_EQ((**first)["a"], 1) << "a document handed out stays as it was";
  EXPECT_EQ(parses, 2);
}

TEST_F(DocumentCacheTest, FailuresAreNotKept) {
  Write(R"({"a": )");
  EXPECT_FALSE(Read());
  EXPECT_FALSE(Read());
  EXPECT_EQ(parses, 2);
  fs::remove(file);
  auto missing = Read();
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().rfind("$: ", 0), 0u) << missing.error();
  // mkfifo fails if the path exists, so this relies on the file having been removed above.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  auto fifo = Read();
  ASSERT_FALSE(fifo) << "a FIFO is refused, never waited on";
  EXPECT_NE(fifo.error().find("not a regular file"), std::string::npos) << fifo.error();
}

}  // namespace
}  // namespace pv
