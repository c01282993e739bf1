/*
 * Forwards a request to the current engine's client, or logs a warning and returns an already
 * failed operation.
 */
#include "platform/net/Http.h"

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace pv {

HttpOperation Http::Send(HttpRequest request) {
  if (HttpClient* client = HttpClient::Current()) return client->Send(std::move(request));
  Log::Warning("net", "no HTTP client in this engine; request not sent");
  return HttpOperation::Failed("no HTTP client");
}

}  // namespace pv
