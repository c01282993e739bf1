/*
 * Hands out shared parsed JSON documents and parses a file again only when the kept one can't be
 * matched to it. Read compares stamps first, then, for a file changed recently, the text itself.
 * The mutex guards the entries, the byte total and the use clock, and is released while a file is
 * read and parsed. Keep stores a new result and drops the least recently used ones.
 */
#include "platform/scene/DocumentCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/store/Files.h"

namespace pv {

namespace {
// Wider than the coarsest time stamps of the file systems a game folder sits on.
constexpr int64_t STAMP_GRAIN_NS = 2'000'000'000;

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
}  // namespace

DocumentCache& DocumentCache::Get() {
  static DocumentCache cache;
  return cache;
}

bool DocumentCache::StampOf(const std::filesystem::path& file, Stamp& out) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
         static_cast<uint64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  return true;
}

bool DocumentCache::IsRecent(const Stamp& s) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The later of both times counts. A stamp ahead of the clock gives a negative age, so it is
  // recent as well.
  return Nanoseconds(now) - std::max(s.modified, s.changed) < STAMP_GRAIN_NS;
}

Result<DocumentCache::Document> DocumentCache::Read(const std::filesystem::path& file, size_t maxBytes,
                                                    const Parser& parse) {
  const std::string path = file.string();
  Stamp before;
  const bool stamped = StampOf(file, before);
  std::unique_lock lock(mutex);
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
  if (stamped && it != entries.end() && it->stamp == before && !it->recent) {
    it->used = ++clock;
    return it->doc;
  }
  lock.unlock();
  Result<std::string> text = Files::ReadText(file, maxBytes);
  if (!text) return Error("$: " + text.error());
  Stamp after;
  // Changed while read: the text is used once and not kept.
  const bool steady = stamped && StampOf(file, after) && after == before;
  lock.lock();
  // Searched again, as another thread may have changed `entries` while the lock was released.
  it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
  if (steady && it != entries.end() && it->stamp == before && it->text == *text) {
    it->used = ++clock;
    it->recent = IsRecent(before);
    if (!it->recent) {
      // Only the text's share leaves the total; the file size in the stamp stays counted for the
      // document.
      textBytes -= it->text.size();
      it->text = std::string();
    }
    return it->doc;
  }
  lock.unlock();
  Result<nlohmann::json> parsed = parse(*text);
  if (!parsed) return Error(parsed.error());
  Document doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
  if (steady && text->size() <= MAX_TEXT_BYTES) {
    Entry e{path, before, IsRecent(before), {}, doc, 0};
    if (e.recent) e.text = std::move(*text);
    lock.lock();
    Keep(std::move(e));
  }
  return doc;
}

// The caller holds the mutex. A recent entry counts twice, once for its stamp's size and once for
// its text: a recent 3 MB file counts 6 MB, which is over the 4 MB limit and pushes out the
// others. It stays itself, having the highest `used` and being the last one left.
void DocumentCache::Keep(Entry entry) {
  std::erase_if(entries, [&](const Entry& e) {
    if (e.path != entry.path) return false;
    textBytes -= e.stamp.size + e.text.size();
    return true;
  });
  textBytes += entry.stamp.size + entry.text.size();
  entry.used = ++clock;
  entries.push_back(std::move(entry));
  while (textBytes > MAX_TEXT_BYTES && entries.size() > 1) {
    auto oldest = std::min_element(entries.begin(), entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    textBytes -= oldest->stamp.size + oldest->text.size();
    entries.erase(oldest);
  }
}

void DocumentCache::Clear() {
  std::lock_guard lock(mutex);
  entries.clear();
  textBytes = 0;
}

}  // namespace pv
