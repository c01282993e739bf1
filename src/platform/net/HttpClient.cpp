/*
 * Runs HTTP transfers on one libcurl multi handle, created by the first Send. Send sets up an easy
 * handle, adds it to the multi handle and keeps the transfer in active; Poll then drives libcurl,
 * whose callbacks OnHeader and OnBody count and store what arrives, and passes finished transfers
 * to Finish. Finish, Cancel and a failed start end in Release, which frees the libcurl objects and
 * marks the transfer done. No lock guards the shared state, so the calls belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpTransfer.h"

namespace pv {
namespace {
constexpr const char* TAG = "net";
constexpr long MAX_HOST_CONNECTIONS = 6;
constexpr long MAX_TOTAL_CONNECTIONS = 12;

// Set by the first client that opens libcurl; every curl call below goes through it.
const CurlLibrary* curl = nullptr;

CURLM* M(void* p) {
  return static_cast<CURLM*>(p);
}

// Counts bytes against the transfer's cap of everything received; false once it is passed.
bool Receive(HttpTransfer& t, size_t n) {
  t.receivedBytes += n;
  if (t.receivedBytes <= t.maxReceivedBytes) return true;
  t.overLimit = true;
  return false;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  size_t n = size * count;
  // Returning less than given makes libcurl abort the transfer.
  return Receive(*static_cast<HttpTransfer*>(user), n) ? n : 0;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  size_t n = size * count;
  if (!Receive(*t, n)) return 0;
  // libcurl's own file-size limit only sees a declared length; chunked or close-delimited bodies
  // are counted here.
  if (t->response.body.size() + n > t->maxResponseBytes) {
    t->overLimit = true;
    return 0;
  }
  t->response.body.append(data, n);
  return n;
}

// Cuts the address at the first "?" or "#", which keeps query values out of the log. Without
// either, find_first_of returns npos and substr keeps the whole address.
std::string LogName(const HttpRequest& r) {
  std::string url = r.url.substr(0, r.url.find_first_of("?#"));
  return (r.method == HttpRequest::Method::GET ? "GET " : "POST ") + url;
}
}  // namespace

HttpClient::HttpClient() = default;

// A non-null multi marks a completed set-up. After a failure it stays null, so the next Send comes
// through here again.
bool HttpClient::Open() {
  // On the first request, not at start-up: a run that never goes online loads no libcurl at all.
  if (multi) return true;
  std::string error;
  if (!(curl = CurlLibrary::Get(error))) {
    Log::Warningf(TAG, "no HTTP: ", error);
    return false;
  }
  multi = curl->multi_init();
  if (!multi) return false;
  curl->multi_setopt(M(multi), CURLMOPT_MAX_HOST_CONNECTIONS, MAX_HOST_CONNECTIONS);
  curl->multi_setopt(M(multi), CURLMOPT_MAX_TOTAL_CONNECTIONS, MAX_TOTAL_CONNECTIONS);
  return true;
}

HttpClient::~HttpClient() {
  // Running transfers must leave the multi handle before it is destroyed.
  CancelAll();
  if (multi) curl->multi_cleanup(M(multi));
}

HttpClient* HttpClient::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<HttpClient>() : nullptr;
}

HttpOperation HttpClient::Send(HttpRequest request) {
  if (!Open()) return HttpOperation::Failed("HTTP client not available");
  auto t = std::make_shared<HttpTransfer>();
  t->logName = LogName(request);
  t->maxResponseBytes = request.maxResponseBytes;
  t->maxReceivedBytes = request.maxResponseBytes + request.maxHeaderBytes;
  CURL* e = curl->easy_init();
  if (!e) return HttpOperation::Failed("out of memory");
  t->easy = e;

  curl->easy_setopt(e, CURLOPT_URL, request.url.c_str());
  // Lets Poll get from a finished easy handle back to its transfer. The pointer stays valid
  // because active holds a reference until Release.
  curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // At least 1, since libcurl takes 0 as its default connect time-out.
  curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, request.connectTimeoutMs)));
  curl->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, request.stallSeconds)));
  curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, request.totalTimeoutMs)));
  curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl->easy_setopt(e, CURLOPT_HEADERDATA, t.get());

  if (request.method == HttpRequest::Method::POST) {
    // Without this libcurl waits for a "100 Continue" before larger bodies, which many servers
    // never send.
    t->headers = curl->slist_append(nullptr, "Expect:");
    curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (request.body == HttpRequest::Body::MULTIPART) {
      t->mime = curl->mime_init(e);
      for (const auto& p : request.parts) {
        curl_mimepart* part = curl->mime_addpart(t->mime);
        curl->mime_name(part, p.name.c_str());
        curl->mime_data(part, p.data.data(), p.data.size());
        if (p.IsFile()) {
          curl->mime_filename(part, p.fileName.c_str());
          curl->mime_type(part, p.contentType.empty() ? "application/octet-stream" : p.contentType.c_str());
        }
      }
      curl->easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    } else {
      // libcurl does not copy POSTFIELDS, so the encoded body has to live in the transfer until
      // Release.
      t->postData = request.body == HttpRequest::Body::FORM ? FormEncode(request.form) : std::string();
      curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postData.size()));
      curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.data());
    }
  } else {
    curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }

  // On failure client is still null, so Release frees the easy handle without detaching it from a
  // multi handle it never joined.
  if (curl->multi_add_handle(M(multi), e) != CURLM_OK) {
    Release(*t);
    return HttpOperation::Failed("cannot start the request");
  }
  t->client = this;
  active.push_back(t);
  Log::Infof(TAG, t->logName, " started");
  return HttpOperation(std::move(t));
}

void HttpClient::Poll() {
  if (!multi || active.empty()) return;
  int running = 0;
  curl->multi_perform(M(multi), &running);
  int left = 0;
  while (CURLMsg* msg = curl->multi_info_read(M(multi), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpTransfer* t = nullptr;
    curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    // Finish detaches the easy handle, after which msg is no longer valid; its result is therefore
    // read before the call.
    if (t) Finish(*t, msg->data.result);
  }
}

void HttpClient::WaitForActivity(int timeoutMs) {
  if (!multi) return;
  // Skipped with nothing active, as multi_poll would then just sleep out the timeout.
  if (!active.empty()) curl->multi_poll(M(multi), nullptr, 0, timeoutMs, nullptr);
  Poll();
}

void HttpClient::Finish(HttpTransfer& t, int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  HttpResponse& r = t.response;
  curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  if (code == CURLE_OK) {
    r.ok = r.status < 400;
    if (!r.ok) r.error = "HTTP " + std::to_string(r.status);
  } else if (t.overLimit && t.receivedBytes > t.maxReceivedBytes) {
    // Tells which cap was hit. With 1000 body and 200 header bytes allowed, 250 of headers plus
    // 1000 of body make 1250, above 1200, and end here; 150 plus 1001 make 1151, so the body cap
    // below is named.
    r.error = "response larger than " + std::to_string(t.maxReceivedBytes) + " bytes with its headers";
  } else if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response larger than " + std::to_string(t.maxResponseBytes) + " bytes";
  } else {
    r.error = t.errorBuffer[0] ? t.errorBuffer : curl->easy_strerror(code);
  }
  // A 404 keeps its body, while a 200 cut off midway loses the part that arrived.
  if (!r.ok && r.status < 400) r.body.clear();  // a partial body is no answer
  Log::Infof(TAG, t.logName, ": ", r.ok ? "status " + std::to_string(r.status) : r.error, ", ", r.body.size(),
             " bytes");
  // Has to stay last: active may hold the only reference, so t may be gone afterwards.
  Release(t);
}

void HttpClient::Cancel(HttpTransfer& t) {
  t.response = {};
  t.response.cancelled = true;
  t.response.error = "cancelled";
  Log::Infof(TAG, t.logName, ": cancelled");
  Release(t);
}

// Ends a transfer whatever its outcome. The easy handle leaves the multi handle before its
// cleanup, and mime and headers are freed only after the easy handle that refers to them. Clearing
// client and setting done tells the remaining operations that nothing is left to cancel.
void HttpClient::Release(HttpTransfer& t) {
  if (t.easy) {
    if (t.client) curl->multi_remove_handle(M(multi), t.easy);
    curl->easy_cleanup(t.easy);
  }
  if (t.mime) curl->mime_free(t.mime);
  if (t.headers) curl->slist_free_all(t.headers);
  t.easy = nullptr;
  t.mime = nullptr;
  t.headers = nullptr;
  t.postData = {};
  t.client = nullptr;
  t.done = true;
  // Last: this may drop the final reference to the transfer.
  auto it = std::find_if(active.begin(), active.end(), [&](const auto& p) { return p.get() == &t; });
  if (it != active.end()) active.erase(it);
}

void HttpClient::CancelAll() {
  while (!active.empty()) {
    // This copy keeps the transfer alive while Release erases it from active; that erase is also
    // what lets the loop end.
    auto keep = active.back();
    Cancel(*keep);
  }
}

}  // namespace pv
