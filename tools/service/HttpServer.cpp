/*
 * Turns libmicrohttpd's callbacks into calls of MatchService::Handle. The library calls OnRequest
 * several times for one request: the first call creates an Exchange and stores it in the context,
 * the next ones bring pieces of the body, and one with no data left hands the gathered request to
 * the service and queues the answer. OnCompleted then writes the log line and frees the Exchange.
 * These callbacks run on the daemon's pool threads, so requests reach the service at the same
 * time, while each Exchange belongs to one request.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>

namespace pv::service {

namespace {

using Clock = std::chrono::steady_clock;

// Pool threads finish requests side by side; holding this over the write and the flush keeps their
// lines whole.
std::mutex logMutex;

// What one request gathers between the library's calls.
struct Exchange {
  HttpServer* server = nullptr;
  ServiceRequest request;
  MHD_PostProcessor* post = nullptr;
  // Raw body bytes received, counting those dropped after the limit; this is the number logged.
  size_t bodyBytes = 0;
  bool tooLarge = false;
  // Stays 0 in the log line when the request ended before an answer was made.
  int status = 0;
  size_t sentBytes = 0;
  Clock::time_point start = Clock::now();
};

MHD_Result OnField(void* cls, MHD_ValueKind, const char* key, const char* filename, const char*, const char*,
                   const char* data, uint64_t off, size_t size) {
  auto* x = static_cast<Exchange*>(cls);
  auto& fields = x->request.fields;
  // A value can arrive in pieces; the first piece (offset 0) opens a new field.
  if (off == 0 || fields.empty() || fields.back().name != key) {
    FormField f;
    f.name = key ? key : "";
    // A part sent with a file name counts as a file, which lets MatchService's Find tell it from a
    // text field of the same name.
    f.isFile = filename != nullptr;
    f.fileName = filename ? filename : "";
    fields.push_back(std::move(f));
  }
  fields.back().value.append(data, size);
  return MHD_YES;
}

// The text is also the key of the per-address rate limit, so peers without a readable address
// share the "?" bucket.
std::string PeerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "?";
  char text[INET6_ADDRSTRLEN] = "?";
  const sockaddr* sa = info->client_addr;
  if (sa->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
  else if (sa->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, text, sizeof text);
  return text;
}

// The body is copied because the ServiceResponse is usually a temporary that is gone before the
// library has sent it. Status and size are noted for the log line.
MHD_Result Answer(MHD_Connection* connection, Exchange& x, const ServiceResponse& r) {
  MHD_Response* response =
      MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.c_str());
  x.status = r.status;
  x.sentBytes = r.body.size();
  MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(r.status), response);
  // Gives up only this function's reference; a queued response is kept alive by the library until
  // it is sent.
  MHD_destroy_response(response);
  return result;
}

MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* uploadData, size_t* uploadSize, void** context) {
  auto* server = static_cast<HttpServer*>(cls);
  auto* x = static_cast<Exchange*>(*context);
  // A null context marks the first call, made when the headers are in and before any body.
  if (!x) {
    x = new Exchange;
    x->server = server;
    x->request.method = method;
    x->request.path = url;
    x->request.address = PeerAddress(connection);
    *context = x;
    // A declared length above 262144 bytes is refused before the body is read. A chunked body
    // declares none and is caught by the running count further down.
    if (const char* length =
            MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        length && std::strtoull(length, nullptr, 10) > HttpServer::MAX_BODY_BYTES)
      return Answer(connection, *x, ServiceResponse::Text(413, "body too large"));
    if (x->request.method == "POST") {
      // The library returns null for a content type it cannot decode. The request still goes on,
      // and the service answers it with 400.
      x->post = MHD_create_post_processor(connection, 16 * 1024, OnField, x);
      if (!x->post) x->request.formUnreadable = true;
    }
    return MHD_YES;
  }
  if (*uploadSize > 0) {
    // A chunked body of 300 KiB passes the first limit, is read to its end without being decoded
    // and gets a 413; one that passes 4 MiB has its connection closed.
    x->bodyBytes += *uploadSize;
    if (x->bodyBytes > HttpServer::MAX_BODY_BYTES) x->tooLarge = true;
    if (x->bodyBytes > HttpServer::MAX_DRAINED_BYTES) return MHD_NO;  // close: no answer is owed
    if (!x->tooLarge && x->post && MHD_post_process(x->post, uploadData, *uploadSize) != MHD_YES)
      x->request.formUnreadable = true;
    *uploadSize = 0;
    // The size set to zero tells the library that the whole piece was used; it then calls again
    // with the next piece or the end of the body.
    return MHD_YES;
  }
  if (x->tooLarge) return Answer(connection, *x, ServiceResponse::Text(413, "body too large"));
  return Answer(connection, *x, server->service.Handle(x->request));
}

// A path fit for one log line: no control characters, not endless.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return out;
}

// Runs for aborted requests too and is the one place that frees the Exchange, so nothing may use
// the context afterwards.
void OnCompleted(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode code) {
  auto* x = static_cast<Exchange*>(*context);
  if (!x) return;
  if (x->post) MHD_destroy_post_processor(x->post);
  const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - x->start).count();
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // Fills a local struct, where gmtime would share one buffer between the pool threads.
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  char line[512];
  std::snprintf(line, sizeof line, "%s %s %s %s %d %zu %zu %.1fms%s", stamp, x->request.address.c_str(),
                Printable(x->request.method).c_str(), Printable(x->request.path).c_str(), x->status,
                x->bodyBytes, x->sentBytes, ms,
                code == MHD_REQUEST_TERMINATED_COMPLETED_OK ? "" : " aborted");
  static_cast<HttpServer*>(cls)->LogLine(line);
  delete x;
  *context = nullptr;
}

}  // namespace

void HttpServer::LogLine(const std::string& line) {
  if (!log) return;
  std::lock_guard lock(logMutex);
  std::fprintf(log, "%s\n", line.c_str());
  std::fflush(log);
}

bool HttpServer::Start(const std::string& address, uint16_t wanted, int threads, std::string& error) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(wanted);
  if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
    error = "not an IPv4 address: " + address;
    return false;
  }
  // The socket address carries both address and port, so the daemon listens on that address alone.
  daemon = MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ERROR_LOG, wanted, nullptr, nullptr,
                            OnRequest, this, MHD_OPTION_SOCK_ADDR, &addr, MHD_OPTION_THREAD_POOL_SIZE,
                            static_cast<unsigned>(threads), MHD_OPTION_CONNECTION_LIMIT, 2000u,
                            MHD_OPTION_PER_IP_CONNECTION_LIMIT, 500u, MHD_OPTION_CONNECTION_TIMEOUT, 15u,
                            MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(64 * 1024),
                            MHD_OPTION_NOTIFY_COMPLETED, OnCompleted, this, MHD_OPTION_END);
  if (!daemon) {
    error = "cannot listen on " + address + ":" + std::to_string(wanted);
    return false;
  }
  // With port 0 the system picks the number, and only the running daemon can tell which.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
  port = info ? info->port : wanted;
  return true;
}

// Clearing the pointer lets the destructor run after an explicit Stop. Callbacks use the service
// and the log until the daemon has stopped, so both must live that long.
void HttpServer::Stop() {
  if (daemon) MHD_stop_daemon(daemon);
  daemon = nullptr;
}

HttpServer::~HttpServer() {
  Stop();
}

}  // namespace pv::service
