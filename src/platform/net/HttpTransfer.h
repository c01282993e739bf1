#pragma once
// The state of one request, shared by its operations and, while it runs, the client.
#include <curl/curl.h>

#include <string>

#include "platform/net/HttpRequest.h"

namespace pv {

class HttpClient;

struct HttpTransfer {
  HttpClient* client = nullptr;  // while running
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  std::string postData;
  std::string logName;  // method and address without the query, for the log
  size_t maxResponseBytes = 0;
  size_t maxReceivedBytes = 0;  // headers and body together
  size_t receivedBytes = 0;
  bool overLimit = false;
  bool done = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  HttpResponse response;
};

}  // namespace pv
