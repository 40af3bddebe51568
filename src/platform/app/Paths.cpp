/*
 * Finds the game's data and resource folders and reads or replaces whole files. dataDir and
 * resourceDir first look at an override string guarded by one shared mutex, then fall back to
 * environment variables and known places. No resolved folder is cached, so a changed override
 * takes effect at the next call. File system queries take an error_code, so a failed lookup shows
 * up as an empty, false or missing result instead of an exception.
 */
#include "platform/app/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/app/Log.h"

namespace fs = std::filesystem;

namespace hq {
namespace {

std::mutex& pathMutex() {
  // Allocated once and never freed, so the lock still works for code that runs while statics are
  // destroyed at exit. The two override strings follow the same pattern.
  static std::mutex* m = new std::mutex;
  return *m;
}
// Read and assigned only with pathMutex held; it hands out a reference, so copy the value before
// unlocking.
std::string& dataOverride() {
  static std::string* s = new std::string;
  return *s;
}
std::string& resourceOverride() {
  static std::string* s = new std::string;
  return *s;
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeDir() {
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) return home;
  // No $HOME (a bare service environment): ask the user database.
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  // A user without an entry gives 0 with `found` left null, hence both tests. The strings in `pw`
  // point into `buf`, and the returned std::string copies the folder before `buf` goes away.
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return ".";
}

bool isDir(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// write may take fewer bytes than asked: if 6 of 10 go out, `p` moves on by 6 and the loop sends
// the other 4. An interrupted call is retried with both unchanged.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void Paths::setDataDir(std::string path) {
  std::lock_guard lock(pathMutex());
  dataOverride() = std::move(path);
}

std::string Paths::defaultDataDir() {
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
  std::string xdg = envOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "hopquill").string();
  return (fs::path(homeDir()) / ".local" / "share" / "hopquill").string();
}

std::string Paths::dataDir() {
  std::string dir;
  {
    // Holds the lock just for the copy, so the slower folder check and creation below run without
    // it.
    std::lock_guard lock(pathMutex());
    dir = dataOverride();
  }
  if (dir.empty()) dir = defaultDataDir();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) Log::warning("Data folder " + dir + " could not be created: " + ec.message());
  }
  return dir;
}

// An absolute `name` replaces the data folder altogether, because that is how path's operator/
// joins.
std::string Paths::dataFile(std::string_view name) { return (fs::path(dataDir()) / fs::path(name)).string(); }

void Paths::setResourceDir(std::string path) {
  std::lock_guard lock(pathMutex());
  resourceOverride() = std::move(path);
}

std::string Paths::executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}

std::string Paths::resourceDir() {
  {
    std::lock_guard lock(pathMutex());
    if (!resourceOverride().empty()) return resourceOverride();
  }
  std::string env = envOrEmpty("HOPQUILL_DATA");
  if (!env.empty()) return env;
  std::string exeDir = executableDir();
  if (!exeDir.empty()) {
    const fs::path base(exeDir);
    for (const fs::path& candidate :
         {base / "data", base / ".." / "data", base / ".." / "share" / "hopquill" / "data"}) {
      // Normalising removes the "..": from /opt/game/bin the second candidate comes back as
      // /opt/game/data.
      if (isDir(candidate.string())) return candidate.lexically_normal().string();
    }
  }
#ifdef HQ_SOURCE_DIR
  if (isDir(HQ_SOURCE_DIR "/data")) return HQ_SOURCE_DIR "/data";
#endif
  return {};
}

bool Paths::fileExists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow the last link, so a dangling symlink counts as existing.
  return !path.empty() && fs::exists(fs::symlink_status(path, ec)) && !ec;
}

bool Paths::writeFileAtomic(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  std::ostringstream tmpName;
  // The temporary file shares the target's folder because rename cannot cross file systems.
  // Process id and counter keep simultaneous writers apart, as in "save.tmp-812-0" and
  // "save.tmp-812-1".
  tmpName << path << ".tmp-" << getpid() << '-' << counter.fetch_add(1);
  const std::string tmp = tmpName.str();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // close stands on the left of && so that the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Sync the folder too, so the rename itself survives a power cut.
  const std::string dir = fs::path(path).parent_path().string();
  // A bare file name has no parent path, so "." is synced. Failure here is ignored, since the
  // target has already been replaced.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::optional<std::string> Paths::readFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file sets the fail bit on `out`, not on `in`, and so yields an empty string rather
  // than nullopt.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace hq
