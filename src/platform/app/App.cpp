/*
 * Keeps process-wide application state behind static functions: callbacks, launched pids and the
 * background flag under one mutex, and three atomics for quitting, frame rate and keep-awake. An
 * address is checked first, then goes to the installed opener or to a spawned xdg-open, whose pid
 * is kept until a later launch or reapLaunched() collects it. Callbacks are copied under the lock
 * and run after its release, so they may call back into these functions. Reachability comes from
 * the override when one is set, otherwise from the system's interface list.
 */
#include "platform/app/App.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/app/Log.h"

extern char** environ;

namespace hq {
namespace {

struct AppState {
  std::mutex mutex;
  std::function<bool(const std::string&)> opener;
  std::vector<pid_t> launched;
  std::function<void(bool)> backgroundListener;
  bool inBackground = false;
  std::optional<bool> reachableOverride;
};

// Allocated once and never deleted, so the mutex and callbacks stay usable by code that runs
// during static destruction.
AppState& state() {
  static AppState* s = new AppState;
  return *s;
}

// Kept outside AppState so that reading or setting them takes no lock: a signal handler that
// interrupted the thread holding the mutex could never get it.
std::atomic<bool> gQuit{false};
std::atomic<int> gFrameRate{60};
std::atomic<bool> gKeepAwake{false};

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Rejected addresses may hold anything; keep the log line printable.
std::string printable(std::string_view s) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // At most 200 input bytes are shown. A line feed becomes the four characters \x0a, so the result
  // never exceeds 803 characters.
  for (unsigned char c : s.substr(0, 200)) {
    if (c >= 0x20 && c < 0x7f) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  if (s.size() > 200) out += "...";
  return out;
}

// Caller holds the state mutex.
int reapLocked(AppState& s) {
  auto& pids = s.launched;
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    pid_t r = waitpid(pids[i], &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, so keeping the pid would repeat the
    // failure on each pass. A result of 0 means the helper is still running.
    if (r == pids[i] || (r < 0 && errno == ECHILD)) {
      // The last pid fills the gap and `i` stays put, so the pid moved in is tested next; the list
      // has no meaningful order.
      pids[i] = pids.back();
      pids.pop_back();
    } else {
      ++i;
    }
  }
  return static_cast<int>(pids.size());
}

bool spawnXdgOpen(const std::string& url) {
  AppState& s = state();
  std::lock_guard lock(s.mutex);
  reapLocked(s);
  // The address is one argv element: no shell ever sees it.
  std::string prog = "xdg-open";
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Returns the error number itself rather than setting errno, which is why `rc` goes to strerror.
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::warning("Could not start xdg-open: " + std::string(std::strerror(rc)));
    return false;
  }
  s.launched.push_back(pid);
  return true;
}

}  // namespace

bool App::isOpenableUrl(std::string_view url) {
  size_t prefix = 0;
  if (startsWithNoCase(url, "http://"))
    prefix = 7;
  else if (startsWithNoCase(url, "https://"))
    prefix = 8;
  else if (startsWithNoCase(url, "market:"))
    prefix = 7;
  else
    return false;
  if (url.size() <= prefix) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

bool App::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    Log::warning("Refused to open address: " + printable(url));
    return false;
  }
  const std::string address(url);
  Log::info("Opening address: " + address);
  std::function<bool(const std::string&)> opener;
  {
    AppState& s = state();
    std::lock_guard lock(s.mutex);
    opener = s.opener;
  }
  // Runs with the mutex free: spawnXdgOpen() locks the same non-recursive mutex and would deadlock
  // otherwise.
  return opener ? opener(address) : spawnXdgOpen(address);
}

void App::setUrlOpener(std::function<bool(const std::string&)> opener) {
  AppState& s = state();
  std::lock_guard lock(s.mutex);
  s.opener = std::move(opener);
}

int App::reapLaunched() {
  AppState& s = state();
  std::lock_guard lock(s.mutex);
  return reapLocked(s);
}

void App::requestQuit() { gQuit.store(true); }
bool App::quitRequested() { return gQuit.load(); }
void App::clearQuit() { gQuit.store(false); }

int App::targetFrameRate() { return gFrameRate.load(); }
void App::setTargetFrameRate(int fps) { gFrameRate.store(fps > 0 ? fps : 60); }

bool App::keepScreenAwake() { return gKeepAwake.load(); }
void App::setKeepScreenAwake(bool on) { gKeepAwake.store(on); }

void App::setBackgroundListener(std::function<void(bool paused)> listener) {
  AppState& s = state();
  std::lock_guard lock(s.mutex);
  s.backgroundListener = std::move(listener);
}

void App::notifyBackground(bool paused) {
  std::function<void(bool)> listener;
  {
    AppState& s = state();
    std::lock_guard lock(s.mutex);
    // Window systems repeat focus events; the game hears each change once.
    if (s.inBackground == paused) return;
    // Recorded even when no listener is installed, so one set later hears the next change, not the
    // current state.
    s.inBackground = paused;
    listener = s.backgroundListener;
  }
  if (listener) listener(paused);
}

bool App::inBackground() {
  AppState& s = state();
  std::lock_guard lock(s.mutex);
  return s.inBackground;
}

// Skips the change test of notifyBackground(), so the listener can hear true twice in a row, and
// no matching false follows from this call.
void App::requestPause() {
  std::function<void(bool)> listener;
  {
    AppState& s = state();
    std::lock_guard lock(s.mutex);
    listener = s.backgroundListener;
  }
  if (listener) listener(true);
}

bool Network::hasUsableInterface(const struct ::ifaddrs* list) {
  for (const struct ::ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs() may list an interface that has no address, with a null pointer here.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    if (flags & IFF_LOOPBACK) continue;
    // IFF_UP is only the administrative setting; IFF_RUNNING also asks that the link is
    // operational.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING)) return true;
  }
  return false;
}

bool Network::isReachable() {
  {
    AppState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.reachableOverride) return *s.reachableOverride;
  }
  struct ::ifaddrs* list = nullptr;
  // A failed query counts as unreachable, and there is no list to free on that path.
  if (getifaddrs(&list) != 0) return false;
  const bool ok = hasUsableInterface(list);
  freeifaddrs(list);
  return ok;
}

void Network::setReachableOverride(std::optional<bool> reachable) {
  AppState& s = state();
  std::lock_guard lock(s.mutex);
  s.reachableOverride = reachable;
}

}  // namespace hq
