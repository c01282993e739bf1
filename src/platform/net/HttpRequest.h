#pragma once
// One HTTP request: GET, or POST with a form-encoded or a multipart body, and its limits.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pv {

// One part of a multipart body: a text field, or a file when fileName is set.
struct HttpPart {
  std::string name;
  std::string data;
  std::string fileName;     // empty for a text part
  std::string contentType;  // file parts only; "application/octet-stream" when empty

  static HttpPart Text(std::string name, std::string value) {
    return {std::move(name), std::move(value), {}, {}};
  }
  static HttpPart File(std::string name, std::string fileName, std::string contentType, std::string data) {
    return {std::move(name), std::move(data), std::move(fileName), std::move(contentType)};
  }
  bool IsFile() const { return !fileName.empty(); }
};

struct HttpRequest {
  enum class Method { GET, POST };
  enum class Body { NONE, FORM, MULTIPART };
  using Fields = std::vector<std::pair<std::string, std::string>>;

  Method method = Method::GET;
  Body body = Body::NONE;
  std::string url;                // http or https only
  Fields form{};                  // Body::FORM: sent in this order, application/x-www-form-urlencoded
  std::vector<HttpPart> parts{};  // Body::MULTIPART: sent in this order; names may repeat

  // Limits, so that no request hangs or floods memory.
  int connectTimeoutMs = 15000;         // milliseconds to establish the connection
  int stallSeconds = 30;                // abort when less than one byte a second moved for this long
  int totalTimeoutMs = 300000;          // milliseconds for the whole transfer; 0 = no limit
  size_t maxResponseBytes = 16u << 20;  // longest response body accepted
  // Every byte received (status lines, headers of each response and redirect, chunked trailers,
  // body) counts against maxResponseBytes + maxHeaderBytes, so headers that never end cannot
  // grow the client without bound.
  size_t maxHeaderBytes = 64u << 10;

  static HttpRequest Get(std::string url) { return {.url = std::move(url)}; }
  static HttpRequest PostForm(std::string url, Fields fields) {
    return {.method = Method::POST, .body = Body::FORM, .url = std::move(url), .form = std::move(fields)};
  }
  static HttpRequest PostMultipart(std::string url, std::vector<HttpPart> parts) {
    return {
        .method = Method::POST, .body = Body::MULTIPART, .url = std::move(url), .parts = std::move(parts)};
  }
};

// The outcome. A request fails when the connection fails, a limit is hit, it is cancelled, or the
// status is 400 or above; the body of an error status is kept.
struct HttpResponse {
  bool ok = false;
  long status = 0;  // HTTP status; 0 when no response arrived
  std::string body;
  std::string error;  // empty on success
  bool cancelled = false;
};

}  // namespace pv
