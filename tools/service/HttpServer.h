#pragma once
// The HTTP side of the service on libmicrohttpd: a pool of threads, connection and memory limits,
// bodies capped before they are read, forms and multipart bodies decoded, one log line per request.
#include <cstdint>
#include <string>

#include "MatchService.h"

struct MHD_Daemon;

namespace pv::service {

class HttpServer {
 public:
  static constexpr size_t MAX_BODY_BYTES = 256u << 10;
  static constexpr size_t MAX_DRAINED_BYTES = 4u << 20;  // read and dropped to answer 413

  HttpServer(MatchService& service, FILE* log) : service(service), log(log) {}
  ~HttpServer();

  // Listens on address:port (port 0: a free one); false with `error` set when it cannot.
  bool Start(const std::string& address, uint16_t port, int threads, std::string& error);
  // The port actually bound.
  uint16_t Port() const { return port; }
  void Stop();

  // Internal: called by the library's callbacks.
  MatchService& service;
  void LogLine(const std::string& line);

 private:
  FILE* log;
  MHD_Daemon* daemon = nullptr;
  uint16_t port = 0;
};

}  // namespace pv::service
