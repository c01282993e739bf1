/*
 * Sends blocking GET, form and multipart requests over one reused curl handle. Each public method
 * resets the handle, sets its URL and body, and leaves the common options and the transfer to
 * Perform. The response body is gathered in the result as it arrives.
 */
#include "BlockingHttp.h"

#include <curl/curl.h>

namespace pv::service {

namespace {
size_t Append(char* data, size_t size, size_t count, void* out) {
  // Returning any other count than the one offered makes curl abort the transfer.
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}
}  // namespace

BlockingHttp::BlockingHttp() : curl(curl_easy_init()) {}
BlockingHttp::~BlockingHttp() {
  curl_easy_cleanup(static_cast<CURL*>(curl));
}

BlockingResult BlockingHttp::Perform() {
  CURL* c = static_cast<CURL*>(curl);
  BlockingResult r;
  // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROXY, "");  // only our own server on 127.0.0.1
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  // On a failed transfer status stays 0, though body may already hold part of an answer.
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  return r;
}

BlockingResult BlockingHttp::Get(const std::string& url) {
  CURL* c = static_cast<CURL*>(curl);
  // Clears the options of the previous request, such as its body, but keeps open connections for
  // reuse.
  curl_easy_reset(c);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  return Perform();
}

BlockingResult BlockingHttp::PostForm(const std::string& url,
                                      const std::vector<std::pair<std::string, std::string>>& fields) {
  CURL* c = static_cast<CURL*>(curl);
  curl_easy_reset(c);
  std::string body;
  for (const auto& [name, value] : fields) {
    // Escaping keeps separators inside a value apart from those of the form: "a&b" is sent as
    // "a%26b".
    char* n = curl_easy_escape(c, name.data(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(c, value.data(), static_cast<int>(value.size()));
    if (!body.empty()) body += '&';
    body += std::string(n) + "=" + v;
    curl_free(n);
    curl_free(v);
  }
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // The size must be set before COPYPOSTFIELDS, which then copies exactly that many bytes, zero
  // bytes included.
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
  return Perform();
}

BlockingResult BlockingHttp::PostMultipart(const std::string& url, const std::vector<BlockingPart>& parts) {
  CURL* c = static_cast<CURL*>(curl);
  curl_easy_reset(c);
  curl_mime* mime = curl_mime_init(c);
  for (const BlockingPart& p : parts) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, p.name.c_str());
    curl_mime_data(part, p.value.data(), p.value.size());
    if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
    if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
  }
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
  // curl reads the parts during the transfer, so the mime tree is freed only afterwards.
  BlockingResult r = Perform();
  curl_mime_free(mime);
  return r;
}

}  // namespace pv::service
