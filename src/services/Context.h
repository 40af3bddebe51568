#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace hq {

enum class ShowResult;

/// The activated remote values of the last run, in the data folder.
inline constexpr std::string_view kRemoteValuesFile = "remote_config.json";

/// How this process reaches its services.
struct ServiceOptions {
  /// Remote-configuration address; empty: the "REMOTE_CONFIG_URL" setting (itself empty by default).
  std::string configUrl;
  /// PEM certificates trusted for an https configuration address; empty: the "REMOTE_CONFIG_CA" setting,
  /// and when that is empty too, the system's.
  std::string configCaFile;
  /// Where the activated remote values are kept between runs; empty: nowhere.
  std::string remoteValuesFile;
  /// Bound of one configuration fetch.
  long fetchTimeoutMs = 4000;
  /// Analytics lines go here; empty: nowhere.
  std::string analyticsFile;
};

/// The start-up of the services and their glue, once per process.
class Context {
 public:
  static inline bool IsInit = false;
  /// Real seconds since the application started, when the services started.
  static inline float timeStartGame = 0;
  static inline float timeStartAds = 0;
  static inline float timeLastFreeCoin = -90;
  /// Run at the end of the start-up to request the first ads; set by the ad layer.
  static inline std::function<void()> loadAds;

  /// Chooses addresses and files before Init(); a process that never calls it (a headless run without a
  /// configuration address) keeps its services off.
  static void Configure(const ServiceOptions& options);
  /// Configure() was called since the last Shutdown().
  static bool Configured();
  /// Starts the services: the fetch, the cached promotion list, the reminders, the ads. Once only.
  static void Init();
  /// Main thread, every frame: the copy of a finished fetch, reminders that fell due.
  static void Update();
  static void LoadConfigFromCache();
  static bool HasNetwork();
  /// Stops the workers and forgets the start (process end, fresh test state).
  static void Shutdown();

  // Rewarded videos (the ad rules live in Ads.h).
  static void PlayVideoAd(const std::string& reason, std::function<void()> callback);
  static void HandleVideoReward(ShowResult result);
  /// Runs `action` (when set) after `seconds` of real time.
  static void IECallback(float seconds, std::function<void()> action);
  static inline std::function<void()> callBackVideo;
};

}  // namespace hq
