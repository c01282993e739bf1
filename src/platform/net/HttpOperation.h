#pragma once
// A request on its way: poll IsDone, read Result, or await it in a routine:
//
//   HttpResponse r = co_await http.Send(HttpRequest::Get(url));
//
// Copies share the same request. Dropping every copy does not stop the request (fire and
// forget works); Cancel does, at once.
#include <memory>

#include "platform/net/HttpRequest.h"

namespace pv {

struct HttpTransfer;

class HttpOperation {
 public:
  HttpOperation() = default;  // refers to nothing: done, failed
  // An operation that has already failed (no client, a bad request).
  static HttpOperation Failed(std::string error);

  bool IsDone() const;
  // The response once done; before that an empty, failed one.
  HttpResponse Result() const;
  // Stops the request if it is still running; it then ends as failed and cancelled.
  void Cancel();

 private:
  friend class HttpClient;
  explicit HttpOperation(std::shared_ptr<HttpTransfer> t) : transfer(std::move(t)) {}
  std::shared_ptr<HttpTransfer> transfer;
};

}  // namespace pv
