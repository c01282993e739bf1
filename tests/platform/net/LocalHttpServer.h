#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks: it records every request and
// answers with what the handler says, including answers that never come (stall). Keep-alive,
// Content-Length request bodies only.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pv::test {

class LocalHttpServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  struct Request {
    std::string method;
    std::string target;
    Headers headers;  // names in lower case
    std::string body;
    std::string Header(const std::string& lowerName) const;
  };
  struct Reply {
    Reply(int status = 200, std::string body = {}, Headers headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers)) {}
    int status = 200;
    std::string body;
    Headers headers;
    bool chunked = false;  // send the body chunked, without a length
    bool stall = false;    // read the request, then never answer
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port; }
  std::string Url(const std::string& path) const;
  std::vector<Request> Received() const;
  int ConnectionCount() const { return connections.load(); }
  // Stops accepting, ends every connection (stalled ones too) and joins the threads.
  void Stop();

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool ReadRequest(int fd, std::string& buffer, Request& out);
  // Waits for more bytes of the connection and appends them; false when it closed or the server stops.
  bool ReadMore(int fd, std::string& buffer);
  bool WaitReadable(int fd);

  Handler handler;
  int listenFd = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> connections{0};
  mutable std::mutex mutex;
  std::condition_variable stopped;
  std::vector<Request> received;
  std::vector<int> openFds;
  std::vector<std::thread> threads;
  std::thread acceptThread;
};

}  // namespace pv::test
