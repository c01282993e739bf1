#pragma once
// Parsed scene and template files by path, so a file loaded again (the map under every lesson of
// a batch, a scene reloaded) is parsed once per process. A file whose identity, size or change
// times differ is read again; one changed too recently for its time stamps to tell a later edit
// apart is compared by content. Only files that parse are kept, up to a total size.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/result/Result.h"

namespace pv {

class DocumentCache {
 public:
  using Document = std::shared_ptr<const nlohmann::json>;
  // Turns a file's text into its document, or an error that is passed on (and not kept).
  using Parser = std::function<Result<nlohmann::json>(const std::string& text)>;

  // Largest total text of the files kept; past it the least recently used go.
  static constexpr size_t MAX_TEXT_BYTES = 4u << 20;

  static DocumentCache& Get();

  // The document of `file`: the kept one while the file is unchanged, else read (with `maxBytes`)
  // and parsed. Read errors come back as "$: why", parse errors as the parser gives them.
  Result<Document> Read(const std::filesystem::path& file, size_t maxBytes, const Parser& parse);
  void Clear();

 private:
  struct Stamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0;  // nanoseconds since the epoch
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    std::string path;
    Stamp stamp;
    bool recent = false;  // changed so lately that an edit could keep the same stamp
    std::string text;     // kept for the comparison while `recent`
    Document doc;
    uint64_t used = 0;
  };
  static bool StampOf(const std::filesystem::path& file, Stamp& out);
  static bool IsRecent(const Stamp& s);
  void Keep(Entry entry);

  std::mutex mutex;
  std::vector<Entry> entries;
  size_t textBytes = 0;
  uint64_t clock = 0;
};

}  // namespace pv
