#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Json.h"
#include "services/PersistentSingleton.h"

namespace hq {

/// Outcome of the last fetch, as the remote service reports it.
enum class FetchStatus { NoFetchYet, Success, Failure };

/// The desktop remote-configuration service: a JSON object fetched over HTTP(S) on a worker thread,
/// kept as "fetched" until activated. Fetch, activation and reads may run on any thread.
class RemoteConfigService : public PersistentSingleton<RemoteConfigService> {
 public:
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  /// The address fetched from; empty means offline.
  void setAddress(std::string url);
  std::string address() const;
  /// Bound of one fetch, connecting included.
  void setTimeoutMs(long ms);
  /// Longest answer accepted.
  void setMaxBytes(std::size_t bytes);
  /// PEM file of the certificates trusted for an https address; empty: the system's.
  void setCaFile(std::string path);
  /// Where the active values outlive the process: read now (a file that is no JSON object is ignored
  /// with a log line), written at each activation. Empty: kept in memory only.
  void setActiveFile(std::string path);

  /// Starts a fetch and returns at once. Within `cacheExpirySeconds` of the last good fetch no request
  /// is made and the fetched values stand. `completed` runs on the worker with this service when the
  /// fetch is over.
  void fetchAsync(double cacheExpirySeconds, std::function<void(RemoteConfigService&)> completed);
  /// True once the last fetch started and its completion ran.
  bool fetchFinished() const { return finished_.load(); }
  /// Waits up to `seconds` of real time for fetchFinished().
  bool waitForFetch(double seconds) const;
  FetchStatus lastFetchStatus() const;
  /// Why the last fetch failed; empty after a good one.
  std::string lastFetchError() const;
  /// Makes the fetched values the active ones.
  void activate();
  /// The active value of `key`, nothing when the active configuration lacks it.
  std::optional<Json> activeValue(const std::string& key) const;
  /// Stops a running fetch and waits for its worker.
  void stop();

 private:
  friend class PersistentSingleton<RemoteConfigService>;
  RemoteConfigService() = default;
  void finish(FetchStatus status, std::string error, std::optional<Json> values);

  mutable std::mutex mutex_;
  std::string address_;
  long timeoutMs_ = 4000;
  std::size_t maxBytes_ = 1u << 20;
  std::string caFile_;
  std::string activeFile_;
  FetchStatus status_ = FetchStatus::NoFetchYet;
  std::string error_;
  Json fetched_ = Json::object();
  Json active_ = Json::object();
  std::optional<std::chrono::steady_clock::time_point> lastGood_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
};

/// Copies the remote values the game knows into their settings; the rest of the game reads only settings.
class RemoteConfigController {
 public:
  /// Seconds a good fetch is reused before the service asks the network again.
  static constexpr double kCacheExpirySeconds = 60;

  /// Starts the asynchronous fetch; the copy follows in Update() once it has finished.
  static void FetchData();
  /// The fetch's completion: logs, and activates the values when the fetch succeeded.
  static void FetchCompleted(RemoteConfigService& service);
  /// Main thread, every frame: runs the copy once the pending fetch has finished. True when it ran.
  static bool Update();
  /// True while a fetch is started and its copy has not run.
  static bool Pending();
  /// Copies every row of the remote table into its setting, in table order.
  static void CopyValues();

  static std::string GetStringValue(const std::string& key, const std::string& def);
  static int GetIntValue(const std::string& key, int def);
  static float GetFloatValue(const std::string& key, float def);
};

}  // namespace hq
