#include "platform/store/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace pv {
namespace fs = std::filesystem;
namespace {
std::string Why(const fs::path& path, const char* what, int err) {
  return std::string(what) + " \"" + path.string() + "\": " + std::strerror(err);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo a write that already happened.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

template <class Container>
Result<Container> ReadWhole(const fs::path& file, size_t maxBytes) {
  using R = Result<Container>;
  // Non-blocking, so that a FIFO without a writer is refused below instead of waited on.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Error(Why(file, "cannot open", errno));
  auto fail = [&](std::string why) {
    ::close(fd);
    return R(Error(std::move(why)));
  };
  auto tooLarge = [&] {
    return fail("file \"" + file.string() + "\" is larger than " + std::to_string(maxBytes) + " bytes");
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(Why(file, "cannot read", errno));
  if (S_ISDIR(st.st_mode)) return fail(Why(file, "cannot read", EISDIR));
  if (!S_ISREG(st.st_mode)) return fail("\"" + file.string() + "\" is not a regular file");
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  Container data;
  data.resize(static_cast<size_t>(st.st_size));
  size_t used = 0;
  // One byte past the limit tells a file that grew while we read from one that fits.
  while (used <= maxBytes) {
    ssize_t n = 0;
    if (used < data.size()) {
      n = ::read(fd, data.data() + used, data.size() - used);
    } else {
      // The size fstat gave is read: a small read finds the end, or what the file has grown by,
      // without clearing room for it first.
      uint8_t more[4096];
      n = ::read(fd, more, sizeof more);
      if (n > 0) data.insert(data.end(), more, more + n);
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Why(file, "cannot read", errno));
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (used > maxBytes) return tooLarge();
  ::close(fd);
  data.resize(used);
  return data;
}

constexpr std::string_view TEMP_MARK = ".tmp-";

// The temporary of `file` for one write: unique per process and write, so that two instances
// writing the same file never share one; the dot keeps it out of listings.
fs::path TemporaryFor(const fs::path& file, unsigned write) {
  return file.parent_path() / ("." + file.filename().string() + std::string(TEMP_MARK) +
                               std::to_string(::getpid()) + "-" + std::to_string(write));
}

// The writer's process id of a temporary's name (".NAME.tmp-PID-N"), or 0 when it is not one.
pid_t TemporaryWriter(std::string_view name) {
  size_t mark = name.rfind(TEMP_MARK);
  if (name.empty() || name[0] != '.' || mark == std::string_view::npos) return 0;
  std::string_view rest = name.substr(mark + TEMP_MARK.size());
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  auto digits = [](std::string_view d) {
    return d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool IsRunning(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// True when `file` already holds exactly these bytes and now has them on the disk, as a rewrite
// would leave it; its last-write time moves on as with a rewrite. A drive saved again unchanged
// then costs a sync of clean data instead of a new file, its sync and a rename.
bool AlreadyHolds(const fs::path& file, const uint8_t* data, size_t size) {
  // Not through a link: a rewrite replaces the link itself.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == size;
  std::vector<uint8_t> chunk(same ? std::min<size_t>(size, 64u << 10) : 0);
  for (size_t at = 0; same && at < size;) {
    ssize_t n = ::read(fd, chunk.data(), std::min(chunk.size(), size - at));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && std::memcmp(chunk.data(), data + at, static_cast<size_t>(n)) == 0;
    at += same ? static_cast<size_t>(n) : 0;
  }
  // Whoever wrote it may not have synced it (a copy, a write cut short): the sync a rewrite does.
  same = same && ::fdatasync(fd) == 0 && ::futimens(fd, nullptr) == 0;
  ::close(fd);
  return same;
}

Status WriteAtomically(const fs::path& file, const uint8_t* data, size_t size) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = file.parent_path();
  if (AlreadyHolds(file, data, size)) {
    SyncFolder(folder);  // its name, in case the write that made it was cut short before this
    return {};
  }
  fs::path temp = TemporaryFor(file, counter.fetch_add(1));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Error(Why(file, "cannot write", errno));
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Error(Why(file, "cannot write", err));
  }
  SyncFolder(folder);
  return {};
}
}  // namespace

Status Files::CreateFolder(const fs::path& folder) {
  auto fail = [&](const std::string& why) {
    return Error("cannot create folder \"" + folder.string() + "\": " + why);
  };
  if (folder.empty()) return fail("empty path");
  fs::path target = folder.lexically_normal();
  if (target.filename().empty() && target.has_parent_path()) target = target.parent_path();
  // The folders to make, innermost first: a folder that exists costs one stat and no sync.
  std::vector<fs::path> missing;
  for (fs::path p = target; !p.empty();) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return fail("not a folder");
      break;
    }
    if (errno != ENOENT) return fail(std::strerror(errno));
    missing.push_back(p);
    fs::path up = p.parent_path();
    if (up == p) break;
    p = std::move(up);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) == 0) {
      // A new folder lives in its parent's listing: without this, a power cut could take the
      // folder, and every file synced inside it, away.
      SyncFolder(it->parent_path());
      continue;
    }
    if (errno != EEXIST) return fail(std::strerror(errno));
    struct stat st {};  // made meanwhile by someone else
    if (::stat(it->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail("not a folder");
  }
  return {};
}

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

Result<std::string> Files::ReadText(const fs::path& file, size_t maxBytes) {
  return ReadWhole<std::string>(file, maxBytes);
}

Result<std::vector<uint8_t>> Files::ReadBytes(const fs::path& file, size_t maxBytes) {
  return ReadWhole<std::vector<uint8_t>>(file, maxBytes);
}

Status Files::WriteText(const fs::path& file, std::string_view text) {
  return WriteAtomically(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

Status Files::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  return WriteAtomically(file, bytes.data(), bytes.size());
}

Status Files::Delete(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return Error(Why(file, "cannot delete", errno));
  }
  if (S_ISDIR(st.st_mode)) return Error(Why(file, "cannot delete", EISDIR));
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return Error(Why(file, "cannot delete", errno));
  return {};
}

Result<int> Files::RemoveLeftoverTemporaries(const fs::path& folder) {
  // Read straight from the listings: every start walks the whole data folder, and a name that is
  // not a temporary's costs a comparison, not a path and a file status.
  int removed = 0;
  std::vector<std::string> folders{folder.string()};
  while (!folders.empty()) {
    const std::string dir = std::move(folders.back());
    folders.pop_back();
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) {
      if (errno == EACCES && dir != folder.string()) continue;  // a folder of someone else's
      return Error(Why(dir, "cannot list", errno));
    }
    errno = 0;
    while (const dirent* e = ::readdir(listing)) {
      const std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      unsigned char type = e->d_type;
      if (type == DT_UNKNOWN) {
        struct stat st {};
        const std::string path = dir + "/" + e->d_name;
        type = ::lstat(path.c_str(), &st) != 0 ? DT_UNKNOWN
               : S_ISDIR(st.st_mode)           ? DT_DIR
               : S_ISREG(st.st_mode)           ? DT_REG
                                               : DT_UNKNOWN;
      }
      if (type == DT_DIR) {
        folders.push_back(dir + "/" + e->d_name);
      } else if (type == DT_REG) {
        pid_t writer = TemporaryWriter(name);
        if (writer > 0 && writer != ::getpid() && !IsRunning(writer) &&
            ::unlink((dir + "/" + e->d_name).c_str()) == 0)
          ++removed;
      }
      errno = 0;
    }
    const int err = errno;
    ::closedir(listing);
    if (err != 0) return Error(Why(dir, "cannot list", err));
  }
  return removed;
}

bool Files::IsInMemory(const fs::path& path) {
  struct statfs fsInfo {};
  return ::statfs(path.c_str(), &fsInfo) == 0 &&
         (fsInfo.f_type == TMPFS_MAGIC || fsInfo.f_type == RAMFS_MAGIC);
}

Result<std::chrono::system_clock::time_point> Files::LastWriteTime(const fs::path& path) {
  using Clock = std::chrono::system_clock;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Error(Why(path, "cannot stat", errno));
  auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

}  // namespace pv
