/*
 * Performs one blocking GET through libcurl. httpGet() checks the scheme, configures an easy
 * handle and gives it to perform(), which drives it through a multi handle so that the cancel flag
 * is read between steps. Body bytes arrive in onData(), which enforces the size limit, and the
 * outcome becomes either a body with ok set or a one-line error.
 */
#include "platform/app/Http.h"

#include <curl/curl.h>

#include <mutex>

namespace hq {
namespace {

constexpr long kMaxRedirects = 3;
// Half-open range: 200 to 299 succeed, 300 does not.
constexpr long kFirstOk = 200;
constexpr long kPastOk = 300;

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Tested before appending, so the body never exceeds the limit: with maxBytes 10 and 8 bytes
  // held, a chunk of 2 fits and one of 3 stops the transfer.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

bool schemeAllowed(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  return starts("http://") || starts("https://");
}

// Runs the transfer, looking at the cancel flag every few milliseconds so a quitting game never waits
// for a slow server.
CURLcode perform(CURL* curl, const std::atomic<bool>* cancel) {
  constexpr int kPollMs = 20;
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_FAILED_INIT;
  curl_multi_add_handle(multi, curl);
  // Stands when the loop ends before curl reports completion, by cancellation or a multi error.
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (running > 0 && !(cancel && cancel->load())) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  int left = 0;
  // Results must be read before the handle is removed, since removal discards its pending
  // messages.
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  }
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return result;
}

}  // namespace

HttpResult httpGet(const HttpRequest& request) {
  HttpResult r;
  if (!schemeAllowed(request.url)) {
    r.error = "not an http or https address";
    return r;
  }
  static std::once_flag once;
  // Global setup must finish before any handle is made; call_once makes concurrent first callers
  // wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  // curl holds pointers to `t` and `errbuf`, so both must outlive the transfer.
  Transfer t;
  t.maxBytes = request.maxBytes;
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  // Peer and host checks stay on: a private CA only changes whom they trust.
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  const CURLcode code = perform(curl, request.cancel);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  // Cancellation and an oversized answer also surface as curl errors, so they are tested first to
  // give the precise reason. A cancel set just after completion still discards the answer.
  if (request.cancel && request.cancel->load()) {
    r.error = "stopped";
  } else if (t.tooLarge) {
    r.error = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = "no answer within " + std::to_string(request.timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
  } else if (r.status < kFirstOk || r.status >= kPastOk) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}

}  // namespace hq
