/*
 * Serves scripted HTTP replies from background threads. The accept thread starts one thread for
 * each connection, and that thread reads requests, calls the handler, records the request and
 * writes the reply until the connection ends. One mutex guards the recorded requests, the open
 * descriptors and the list of threads, while an atomic flag tells the loops to end. Stop sets that
 * flag first, then wakes the threads, and closes the listening socket after they are joined.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace pv::test {
namespace {
// A single send may take just part of the data, so this loops until the rest is out. An
// interrupted call is repeated; other errors mean the connection is lost.
bool SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

// The first match wins when a name repeats. A missing header gives an empty string, the same as an
// empty value.
std::string LocalHttpServer::Request::Header(const std::string& lowerName) const {
  for (const auto& [k, v] : headers)
    if (k == lowerName) return v;
  return {};
}

LocalHttpServer::LocalHttpServer(Handler h) : handler(std::move(h)) {
  listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 128) != 0)
    throw std::runtime_error("test server cannot listen");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  // Started last, when the listening socket and port are set, because the thread uses the socket
  // at once.
  acceptThread = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  Stop();
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Received() const {
  std::lock_guard lock(mutex);
  return received;
}

void LocalHttpServer::Stop() {
  // The exchange lets one caller do the work, so the destructor may follow an explicit Stop.
  if (stopping.exchange(true)) return;
  {
    // Taking the lock after setting the flag means a stalled thread has either seen the flag or is
    // already waiting for the notification, so none is missed. It is released before the joins
    // because Serve needs it to finish.
    std::lock_guard lock(mutex);
    for (int fd : openFds) ::shutdown(fd, SHUT_RDWR);
  }
  stopped.notify_all();
  // The accept thread is the one that adds to threads, so it must end before the list is walked.
  if (acceptThread.joinable()) acceptThread.join();
  for (auto& t : threads) t.join();
  ::close(listenFd);
}

bool LocalHttpServer::WaitReadable(int fd) {
  while (!stopping) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 50 ms lets an idle thread notice the stop flag without being woken.
    int r = ::poll(&p, 1, 50);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
  return false;
}

void LocalHttpServer::AcceptLoop() {
  while (WaitReadable(listenFd)) {
    int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ++connections;
    // The lock is held across both steps, so Stop never sees a half-registered connection.
    std::lock_guard lock(mutex);
    openFds.push_back(fd);
    threads.emplace_back([this, fd] { Serve(fd); });
  }
}

bool LocalHttpServer::ReadMore(int fd, std::string& buffer) {
  if (!WaitReadable(fd)) return false;
  char chunk[16384];
  ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<size_t>(n));
  return true;
}

// The buffer outlives the call: bytes read beyond this request stay in it for the next one on the
// connection.
bool LocalHttpServer::ReadRequest(int fd, std::string& buffer, Request& out) {
  size_t end;
  while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
    if (!ReadMore(fd, buffer)) return false;
  std::string head = buffer.substr(0, end);
  buffer.erase(0, end + 4);
  size_t lineEnd = head.find("\r\n");
  std::string first = head.substr(0, lineEnd);
  // For "GET /cfg HTTP/1.1" the spaces are at 3 and 8, so the target is the 4 characters from 4.
  size_t s1 = first.find(' '), s2 = first.rfind(' ');
  out.method = first.substr(0, s1);
  out.target = first.substr(s1 + 1, s2 - s1 - 1);
  size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    size_t e = head.find("\r\n", pos);
    // The head was cut before its final CRLF, so the last line has none.
    if (e == std::string::npos) e = head.size();
    std::string line = head.substr(pos, e - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      out.headers.emplace_back(Lower(line.substr(0, colon)), value);
    }
    pos = e + 2;
  }
  // Without the header this converts an empty string, which gives 0 and so an empty body.
  size_t length = std::strtoul(out.Header("content-length").c_str(), nullptr, 10);
  while (buffer.size() < length)
    if (!ReadMore(fd, buffer)) return false;
  out.body = buffer.substr(0, length);
  buffer.erase(0, length);
  return true;
}

void LocalHttpServer::Serve(int fd) {
  std::string buffer;
  for (;;) {
    Request request;
    if (!ReadRequest(fd, buffer, request)) break;
    // Called without the lock, so connections may run the handler at the same time.
    Reply reply = handler(request);
    {
      // Recorded before the reply goes out, so a client that has its response will find the
      // request in Received.
      std::lock_guard lock(mutex);
      received.push_back(request);
    }
    if (reply.stall) {
      std::unique_lock lock(mutex);
      stopped.wait(lock, [this] { return stopping.load(); });
      break;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\n";
    for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
    if (reply.chunked) {
      out += "Transfer-Encoding: chunked\r\n\r\n";
      // A body of 100000 bytes becomes 24 chunks of size 1000 in hexadecimal and a last one of
      // 6a0. The zero chunk after the loop ends the body.
      for (size_t i = 0; i < reply.body.size(); i += 4096) {
        std::string part = reply.body.substr(i, 4096);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
      }
      out += "0\r\n\r\n";
    } else {
      out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
    }
    if (!SendAll(fd, out)) break;
  }
  std::lock_guard lock(mutex);
  // Removed from the list and closed under the same lock, so Stop cannot shut down a descriptor
  // number that has since been reused.
  openFds.erase(std::remove(openFds.begin(), openFds.end(), fd), openFds.end());
  ::close(fd);
}

}  // namespace pv::test
