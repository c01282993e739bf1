#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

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
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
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
  if (!S_ISREG(st.st_mode)) return fail(Why(file, "cannot read", S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  Container data;
  data.resize(static_cast<size_t>(st.st_size));
  size_t used = 0;
  for (;;) {
    // One byte past the limit tells a file that grew while we read from one that fits.
    if (used == data.size()) {
      if (data.size() > maxBytes) break;
      data.resize(std::min(maxBytes + 1, data.size() + 65536));
    }
    ssize_t n = ::read(fd, data.data() + used, data.size() - used);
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

Status WriteAtomically(const fs::path& file, const uint8_t* data, size_t size) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = file.parent_path();
  // Unique per process and write, so that two instances writing the same file never share a
  // temporary; the dot keeps it out of listings.
  fs::path temp = folder / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1)));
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
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Error("cannot create folder \"" + folder.string() + "\": " + ec.message());
  if (!fs::is_directory(folder, ec))
    return Error("cannot create folder \"" + folder.string() + "\": not a folder");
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

Result<std::chrono::system_clock::time_point> Files::LastWriteTime(const fs::path& path) {
  using Clock = std::chrono::system_clock;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Error(Why(path, "cannot stat", errno));
  auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

}  // namespace pv
