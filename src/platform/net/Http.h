#pragma once
// Sending through the current engine's client, for game code that has no client at hand. Without
// an engine or a client the operation fails at once (and the failure is logged).
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpRequest.h"

namespace pv {

class Http {
 public:
  static HttpOperation Send(HttpRequest request);
};

}  // namespace pv
