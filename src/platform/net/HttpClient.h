#pragma once
// The HTTP client of an engine: non-blocking transfers on libcurl's multi interface, advanced
// once a frame before routines resume, so a routine awaiting a request sees it finish in the
// frame its last byte arrived.
//
//   engine.AddModule<HttpClient>();
//   ...
//   HttpResponse r = co_await HttpClient::Current()->Send(HttpRequest::PostForm(url, fields));
//
// Every transfer: http and https only (redirects too), three redirects at most, TLS peer and host
// verified, no signals, the request's connect time-out, stall abort, total time-out and body cap.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpRequest.h"

namespace pv {

struct HttpTransfer;

class HttpClient : public EngineModule {
 public:
  static constexpr long MAX_REDIRECTS = 3;

  HttpClient();
  ~HttpClient() override;  // cancels what still runs
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the current engine, or null.
  static HttpClient* Current();

  HttpOperation Send(HttpRequest request);
  // Moves every transfer forward without blocking and completes the finished ones.
  void Poll();
  // Blocks up to timeoutMs until a transfer has something to do, then polls. For tests, tools and
  // benchmarks that drive frames faster than the network answers; the game never blocks.
  void WaitForActivity(int timeoutMs);
  size_t ActiveCount() const { return active.size(); }
  void CancelAll();

  void OnBeforeRoutines() override { Poll(); }
  void OnShutdown() override { CancelAll(); }

 private:
  friend class HttpOperation;
  void Cancel(HttpTransfer& t);
  void Finish(HttpTransfer& t, int curlCode);
  void Release(HttpTransfer& t);
  // Sets libcurl up on first use; false when it cannot.
  bool Open();

  void* multi = nullptr;  // CURLM
  std::vector<std::shared_ptr<HttpTransfer>> active;
};

}  // namespace pv
