#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace hq {

/// One GET over HTTP or HTTPS.
struct HttpRequest {
  std::string url;                    ///< http:// or https:// only; other schemes are refused
  long timeoutMs = 4000;              ///< whole exchange, connecting included
  std::size_t maxBytes = 1u << 20;    ///< a longer answer is cut off and fails
  const std::atomic<bool>* cancel{};  ///< when set and true, the transfer stops early
  std::string caFile;  ///< PEM certificates trusted for https instead of the system's; empty: the system's
};

/// What came back.
struct HttpResult {
  bool ok = false;    ///< a 2xx answer read in full
  long status = 0;    ///< HTTP status, 0 when none arrived
  std::string body;   ///< the answer's bytes (only when ok)
  std::string error;  ///< one line saying why, when not ok
};

/// Blocking GET with libcurl; safe to call from any thread, never throws, follows at most three
/// redirects and only to http or https.
HttpResult httpGet(const HttpRequest& request);

}  // namespace hq
