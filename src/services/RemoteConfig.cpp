/*
 * Fetches a JSON object of settings on a worker thread and copies the known keys into the game's
 * settings on the thread that calls Update(). Values move through three places: a good answer
 * lands in fetched_, activate() copies it to active_ and to a file, and CopyValues() reads active_
 * through lookup() and a converter per type. The worker and the callers share the members guarded
 * by mutex_, while two atomics carry cancellation and the end of the fetch. FetchData() comes
 * first; Update() then waits for the worker without blocking and runs the copy once per fetch,
 * also after a failure.
 */
#include "services/RemoteConfig.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/app/Http.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "services/AppPromotion.h"
#include "settings/DataManager.h"
#include "settings/GameConfig.h"

namespace hq {

RemoteConfigService::~RemoteConfigService() { stop(); }

void RemoteConfigService::setAddress(std::string url) {
  std::lock_guard lock(mutex_);
  // Values cached from one address say nothing about another.
  if (url != address_) lastGood_.reset();
  address_ = std::move(url);
}

std::string RemoteConfigService::address() const {
  std::lock_guard lock(mutex_);
  return address_;
}

// The limits are read once, when a fetch starts, so a change made while one is running counts from
// the next fetch on.
void RemoteConfigService::setTimeoutMs(long ms) {
  std::lock_guard lock(mutex_);
  timeoutMs_ = ms;
}

void RemoteConfigService::setMaxBytes(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  maxBytes_ = bytes;
}

void RemoteConfigService::setCaFile(std::string path) {
  std::lock_guard lock(mutex_);
  caFile_ = std::move(path);
}

void RemoteConfigService::setActiveFile(std::string path) {
  std::lock_guard lock(mutex_);
  activeFile_ = std::move(path);
  // A path with no file behind it is the normal first run and gives no warning; active_ stays as
  // it is.
  if (activeFile_.empty() || !Paths::fileExists(activeFile_)) return;
  // This text stands when the file cannot be read at all; parseJson puts its own reason here when
  // the text is not JSON.
  std::string why = "cannot be read";
  const std::optional<std::string> text = Paths::readFile(activeFile_);
  std::optional<Json> kept = text ? parseJson(*text, &why) : std::nullopt;
  if (kept && kept->is_object()) {
    active_ = std::move(*kept);
  } else {
    Log::warning("Remote values of the last run ignored: " + activeFile_ + " " +
                 (kept ? std::string("is not a JSON object") : why));
  }
}

void RemoteConfigService::stop() {
  // The flag is raised before the join so that a running request can end early instead of using up
  // its timeout. It is lowered again only after the join, when no worker can read it, or the next
  // request would start out cancelled.
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
}

// Takes mutex_ itself, so callers must not hold it. Without values, fetched_ and lastGood_ stay
// untouched: a failure keeps the earlier download, and a reuse of cached values does not extend
// their life, which is counted from the real download.
void RemoteConfigService::finish(FetchStatus status, std::string error, std::optional<Json> values) {
  std::lock_guard lock(mutex_);
  status_ = status;
  error_ = std::move(error);
  if (values) {
    fetched_ = std::move(*values);
    lastGood_ = std::chrono::steady_clock::now();
  }
}

void RemoteConfigService::fetchAsync(double cacheExpirySeconds, std::function<void(RemoteConfigService&)> completed) {
  // The old worker must be joined first: assigning to a std::thread that is still joinable ends
  // the program. Clearing finished_ has to follow, because the old worker sets it to true as its
  // last act.
  stop();
  finished_ = false;
  HttpRequest req;
  bool fresh = false;
  {
    // The request is filled from copies under the lock, so the worker never reads the address or
    // the limits while a setter changes them.
    std::lock_guard lock(mutex_);
    req.url = address_;
    req.timeoutMs = timeoutMs_;
    req.maxBytes = maxBytes_;
    req.caFile = caFile_;
    const auto age = std::chrono::steady_clock::now() - lastGood_.value_or(std::chrono::steady_clock::time_point{});
    // With an expiry of 60, a download 45 seconds old is reused and one 61 seconds old is fetched
    // again. Without a good fetch the age is meaningless, and the test of lastGood_ decides.
    fresh = lastGood_ && std::chrono::duration<double>(age).count() < cacheExpirySeconds;
  }
  req.cancel = &cancel_;
  worker_ = std::thread([this, req, fresh, completed = std::move(completed)] {
    // The cached case is still reported from the worker, so the completion runs on the same thread
    // whether or not a request is made.
    if (fresh) {
      finish(FetchStatus::Success, "", std::nullopt);
    } else if (req.url.empty()) {
      finish(FetchStatus::Failure, "no address set, so the game is offline", std::nullopt);
    } else {
      HttpResult r = httpGet(req);
      std::string why;
      std::optional<Json> json = r.ok ? parseJson(r.body, &why) : std::nullopt;
      if (!r.ok)
        finish(FetchStatus::Failure, r.error, std::nullopt);
      else if (!json)
        finish(FetchStatus::Failure, "the answer is not JSON (" + why + ")", std::nullopt);
      else if (!json->is_object())
        finish(FetchStatus::Failure, "the answer is not a JSON object", std::nullopt);
      else
        finish(FetchStatus::Success, "", std::move(json));
    }
    // Runs with mutex_ free, since the completion calls methods that lock it. It must not call
    // fetchAsync() or stop(), which would make the worker join itself.
    if (completed) completed(*this);
    // Set after the completion, so whoever sees the fetch finished also sees the values it
    // activated.
    finished_ = true;
  });
}

// Polls every 2 ms. The flag is tested before the clock, so 0 seconds just asks for the present
// state. Running out of time does not stop the fetch.
bool RemoteConfigService::waitForFetch(double seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!finished_) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

FetchStatus RemoteConfigService::lastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string RemoteConfigService::lastFetchError() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void RemoteConfigService::activate() {
  std::lock_guard lock(mutex_);
  // A copy, not a move: a later fetch within the expiry brings no new values and activates these
  // again.
  active_ = fetched_;
  // A later run that cannot fetch starts from these instead of the defaults.
  if (!activeFile_.empty() && !Paths::writeFileAtomic(activeFile_, active_.dump()))
    Log::warning("Remote values not kept for the next run: cannot write " + activeFile_);
}

std::optional<Json> RemoteConfigService::activeValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return *it;
}

namespace {

// What the active configuration says about one key.
template <typename T>
struct Lookup {
  bool present = false;
  std::optional<T> value;  // empty while present: a value of the wrong type
};

std::optional<int> asInt(const Json& j) {
  // 3000000000 is whole but does not fit an int, so it counts as a wrong type instead of wrapping
  // round. A fraction such as 2.5 falls through to the end and is refused too.
  if (j.is_number_integer()) {
    const auto v = j.get<long long>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    return std::nullopt;
  }
  // Remote-configuration consoles hand numbers out as text.
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    int v = 0;
    // The whole text must be used up: "12" gives 12, while "12px" stops at the p and is refused,
    // as are leading blanks.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
  }
  return std::nullopt;
}

std::optional<float> asFloat(const Json& j) {
  double v = 0;
  if (j.is_number()) {
    v = j.get<double>();
  } else if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars accepts "inf" and "nan", which are dropped here. The range is checked before the
  // cast because converting a double too large for a float, such as 1e39, is undefined.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<std::string> asString(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  return std::nullopt;
}

template <typename T, typename Convert>
Lookup<T> lookup(const std::string& key, Convert convert) {
  // Keeps a missing key apart from an unusable value: the first leaves present false, the second
  // sets it and leaves value empty. A JSON null counts as present.
  Lookup<T> l;
  if (auto v = RemoteConfigService::Instance().activeValue(key)) {
    l.present = true;
    l.value = convert(*v);
  }
  return l;
}

// Writes the remote value (or `def` when the key is missing) through `set`; a value of the wrong type
// leaves the setting as it was.
template <typename T, typename Convert, typename Set>
void copyRow(const char* key, const char* typeName, T def, Convert convert, Set set) {
  const Lookup<T> l = lookup<T>(key, convert);
  if (l.present && !l.value) {
    Log::warning(std::string("Remote value \"") + key + "\" is not " + typeName + ": the setting keeps its value");
    return;
  }
  set(l.value.value_or(def));
}

void copyInt(const char* key, int def, void (*set)(int)) { copyRow<int>(key, "a whole number", def, asInt, set); }
void copyFloat(const char* key, float def, void (*set)(float)) { copyRow<float>(key, "a number", def, asFloat, set); }
void copyBool(const char* key, int def, void (*set)(bool)) {
  // Only 1 means true; 0 and 2 both give false. A JSON true is not a number, so it is reported as
  // a wrong type.
  copyRow<int>(key, "a whole number", def, asInt, [set](int v) { set(v == 1); });
}
void copyString(const char* key, const std::string& def, void (*set)(const std::string&)) {
  copyRow<std::string>(key, "a text", def, asString, set);
}

std::pair<bool, std::optional<std::string>> promotionValue() {
  auto l = lookup<std::string>("AppPromotion", [](const Json& j) -> std::optional<std::string> {
    if (j.is_array()) return j.dump();  // a list written inline instead of as text
    return asString(j);
  });
  return {l.present, l.value};
}

}  // namespace

namespace {
bool& pending() {
  static bool p = false;
  return p;
}
// Without an address there is nothing to fetch: the defaults are copied without a word, so a fresh
// install starts as quietly as before the services existed.
bool& offline() {
  static bool o = false;
  return o;
}
}  // namespace

// Without an address the worker still runs and ends at once with a failure, which lets Update()
// reach the copy. Values that setActiveFile() loaded then still win over the defaults.
void RemoteConfigController::FetchData() {
  pending() = true;
  RemoteConfigService& s = RemoteConfigService::Instance();
  offline() = s.address().empty();
  s.fetchAsync(kCacheExpirySeconds, offline() ? nullptr : &RemoteConfigController::FetchCompleted);
}

// The service is handed in: at teardown the recorded instance is already gone while its worker ends.
void RemoteConfigController::FetchCompleted(RemoteConfigService& s) {
  Log::info("<color=green>Fetch Completed</color>");
  // A failure leaves active_ alone, so the copy that follows uses the values of the last run, or
  // the defaults.
  if (s.lastFetchStatus() == FetchStatus::Success) {
    s.activate();
    Log::info("Active");
  } else {
    Log::warning("Remote configuration not fetched: " + s.lastFetchError());
  }
}

bool RemoteConfigController::Pending() { return pending(); }

bool RemoteConfigController::Update() {
  if (!pending() || !RemoteConfigService::Instance().fetchFinished()) return false;
  // Cleared before the copy, so the following frames return false until FetchData() is called
  // again.
  pending() = false;
  CopyValues();
  if (!offline()) Log::info("Completed Fetch Data");
  return true;
}

void RemoteConfigController::CopyValues() {
  copyInt("max_revive", 2, DataManager::SetMaxRevive);
  copyInt("type_boost", 0, DataManager::SetTypeBoost);
  copyInt("load_video", 1, DataManager::SetLoadVideo);
  copyInt("level_show_ad", 2, DataManager::SetLevelShowAd);
  copyBool("show_ad_quit", 0, DataManager::SetShowAdQuit);
  copyBool("show_ad_bonus", 0, DataManager::SetShowAdBonus);
  copyString("time_noti", "24:72:120", DataManager::SetTimeLocalNoti);
  copyInt("EventID", 0, DataManager::SetEventID);
  copyInt("Version_force_install", 0, DataManager::SetVersionForceUpdate);
  copyString("Link_Install", std::string(GameConfig::StorePagePrefix) + GameConfig::ApplicationId,
             DataManager::SetLinkUpdate);
  constexpr float kDelayDefault = 5;
  copyFloat("DelayFullBanner", kDelayDefault, DataManager::SetDelayFullBanner);
  // The lambda gives the setter the void(int) form that copyInt takes.
  copyInt("ShowBannerAdIngame", 1, [](int v) { DataManager::SetShowBannerIngame(v); });
  constexpr float kPercentDefault = 0.75f;
  copyFloat("PercentShowStart", kPercentDefault, DataManager::SetPercentShowStart);
  copyFloat("PercentShowCross", kPercentDefault, DataManager::SetPercentShowCross);
  copyInt("ShowCross", 0, DataManager::SetShowCross);
  copyInt("TestMap", 1, DataManager::SetTestMap);
  copyInt("ShowBonus", 0, DataManager::SetShowBonus);
  copyInt("TypeShowFullBanner", 0, DataManager::SetTypeShowFullBanner);
  // Unlike the rows above, this one has no default: a missing key or an empty text writes nothing,
  // and the earlier promotion data stays.
  const auto [present, promotion] = promotionValue();
  if (present && !promotion) {
    Log::warning("Remote value \"AppPromotion\" is not a text: the setting keeps its value");
  } else if (promotion && !promotion->empty()) {
    DataManager::SetAppPromotionData(*promotion);
    GetAppPromotion::Instance().ConvertDataToAppData(*promotion);
    Log::info(*promotion);
  }
}

// The three getters return def for a wrong type as well as for a missing key, and log neither.
std::string RemoteConfigController::GetStringValue(const std::string& key, const std::string& def) {
  return lookup<std::string>(key, asString).value.value_or(def);
}

int RemoteConfigController::GetIntValue(const std::string& key, int def) {
  return lookup<int>(key, asInt).value.value_or(def);
}

float RemoteConfigController::GetFloatValue(const std::string& key, float def) {
  return lookup<float>(key, asFloat).value.value_or(def);
}

}  // namespace hq
