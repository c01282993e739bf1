/*
 * Gives callers a handle on a shared HttpTransfer: the client fills it in, and these methods read
 * it or ask that client to cancel.
 */
#include "platform/net/HttpOperation.h"

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransfer.h"

namespace pv {

HttpOperation HttpOperation::Failed(std::string error) {
  auto t = std::make_shared<HttpTransfer>();
  t->done = true;
  t->response.error = std::move(error);
  return HttpOperation(std::move(t));
}

bool HttpOperation::IsDone() const {
  return !transfer || transfer->done;
}

HttpResponse HttpOperation::Result() const {
  if (transfer && transfer->done) return transfer->response;
  HttpResponse r;
  r.error = transfer ? "not finished" : "no request";
  return r;
}

void HttpOperation::Cancel() {
  // Release clears client when a transfer ends, so only a running one is passed on.
  if (transfer && !transfer->done && transfer->client) transfer->client->Cancel(*transfer);
}

}  // namespace pv
