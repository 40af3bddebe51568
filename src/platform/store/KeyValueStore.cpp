#include "platform/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>

#include "platform/app/Log.h"

namespace fs = std::filesystem;

namespace hq {
namespace {

// "HQKV" marks a file as ours; the format version lets a later game tell old files apart.
constexpr int kApplicationId = 0x48514B56;
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 1000;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Why an open attempt failed, which decides what happens to the file.
enum class Failure {
  None,
  Unreadable,    // not a store of ours: move it aside and start fresh
  NotWritable,   // a good store we may read but not change: keep it, copy it into memory
  Busy,          // another process holds it: keep it, copy it into memory
  NoPermission,  // we may not read it: not damaged, keep it and run from an empty temporary store
  CannotCreate,  // no file and none can be made here
};

struct Attempt {
  sqlite3* db = nullptr;
  Failure failure = Failure::None;
  std::string reason;
};

// SQLite's reports can span lines; a log line must not.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

std::string sqliteMessage(sqlite3* db, int rc) {
  std::string msg = sqlite3_errstr(rc);
  if (db) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && msg != detail) msg += std::string(": ") + detail;
  }
  return oneLine(msg);
}

bool execSql(sqlite3* db, const char* sql, int* rcOut = nullptr) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rcOut) *rcOut = rc;
  return rc == SQLITE_OK;
}

// Runs a one-row query and returns its first column as text; rc gets the SQLite result.
std::optional<std::string> queryText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return std::nullopt;
  std::optional<std::string> out;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return out;
}

Failure classify(int rc, const std::string& path) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Failure::Unreadable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Failure::Busy;
    default:
      break;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) return Failure::CannotCreate;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES || errno == EPERM ? Failure::NoPermission : Failure::Unreadable;
  ::close(fd);
  return Failure::NotWritable;
}

// Creates the table in an empty database or checks that an existing one is ours and sound.
Attempt checkOrCreateSchema(sqlite3* db, const std::string& path, bool inMemory) {
  Attempt a;
  a.db = db;
  int rc = SQLITE_OK;
  auto fail = [&](Failure f, std::string reason) {
    a.failure = f;
    a.reason = std::move(reason);
    return a;
  };
  auto failRc = [&](int code) {
    return fail(inMemory ? Failure::CannotCreate : classify(code, path), sqliteMessage(db, code));
  };

  // The first read of the header is where a file of garbage shows itself.
  auto appId = queryText(db, "PRAGMA application_id", rc);
  if (rc != SQLITE_OK || !appId) return failRc(rc);
  auto version = queryText(db, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK || !version) return failRc(rc);
  auto tables = queryText(db, "SELECT count(*) FROM sqlite_schema", rc);
  if (rc != SQLITE_OK || !tables) return failRc(rc);

  const bool empty = *appId == "0" && *version == "0" && *tables == "0";
  if (!empty) {
    if (*appId != std::to_string(kApplicationId)) return fail(Failure::Unreadable, "not a Hopquill store");
    if (*version != std::to_string(kFormatVersion))
      return fail(Failure::Unreadable, "store format " + *version + " is not known");
    auto check = queryText(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK || !check) return failRc(rc);
    if (*check != "ok") return fail(Failure::Unreadable, "damaged: " + oneLine(*check));
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);
    std::string columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      columns += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      columns += ',';
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failRc(rc);
    if (columns != "key,kind,value,") return fail(Failure::Unreadable, "unexpected table layout");
  }

  if (!inMemory) {
    auto mode = queryText(db, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK || !mode) return failRc(rc);
    if (*mode != "wal") return fail(Failure::NotWritable, "write-ahead journal unavailable (" + *mode + ")");
    // Flushes are rare and should survive a power cut too, so each commit syncs.
    if (!execSql(db, "PRAGMA synchronous=FULL", &rc)) return failRc(rc);
  }

  if (empty) {
    const std::string create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kFormatVersion) +
        ";"
        "COMMIT;";
    if (!execSql(db, create.c_str(), &rc)) {
      const int err = rc;
      execSql(db, "ROLLBACK");
      return failRc(err);
    }
  } else if (sqlite3_db_readonly(db, "main") == 1) {
    return fail(Failure::NotWritable, "file is read-only");
  }
  return a;
}

Attempt tryOpenFile(const std::string& path) {
  Attempt a;
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    a.failure = Failure::Unreadable;
    a.reason = "not a regular file";
    return a;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    a.failure = classify(rc, path);
    a.reason = sqliteMessage(db, rc);
    sqlite3_close_v2(db);
    return a;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  a = checkOrCreateSchema(db, path, false);
  if (a.failure != Failure::None) {
    sqlite3_close_v2(db);
    a.db = nullptr;
  }
  return a;
}

sqlite3* openBlankMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// `path` as the file part of an SQLite URI.
std::string uriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%')
      out += "%25";
    else if (c == '?')
      out += "%3f";
    else if (c == '#')
      out += "%23";
    else
      out += c;
  }
  return out;
}

// Copies the whole store at `path` into the empty `dst`; false with `why` when it could not.
bool copyStore(sqlite3* dst, const std::string& path, bool immutable, std::string& why) {
  sqlite3* src = nullptr;
  // A WAL store opened read-only still needs its shared-memory file, which a read-only folder cannot
  // hold. Read as immutable, the database file alone is used: after a clean close it holds everything.
  const std::string name = immutable ? "file:" + uriPath(path) + "?immutable=1" : path;
  int rc = sqlite3_open_v2(name.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main")) {
      rc = sqlite3_backup_step(b, -1);
      const int finished = sqlite3_backup_finish(b);
      if (rc == SQLITE_DONE) rc = finished;
    } else {
      rc = sqlite3_errcode(dst);
    }
  }
  if (rc != SQLITE_OK) why = sqliteMessage(src, rc);
  sqlite3_close_v2(src);
  return rc == SQLITE_OK;
}

// A fresh in-memory store, filled from `seedPath` when given. When that copy fails, the store comes up
// empty and `copyError` says why.
sqlite3* openMemory(const std::string& seedPath, std::string* copyError = nullptr) {
  if (!seedPath.empty()) {
    std::string why;
    for (bool immutable : {false, true}) {
      sqlite3* db = openBlankMemory();
      if (!db) break;
      if (copyStore(db, seedPath, immutable, why)) {
        // A copy that is not a sound store of ours is no better than none.
        const Attempt check = checkOrCreateSchema(db, ":memory:", true);
        if (check.failure == Failure::None) return db;
        why = check.reason;
      }
      sqlite3_close_v2(db);
    }
    if (copyError) *copyError = why.empty() ? "no memory" : why;
  }
  sqlite3* db = openBlankMemory();
  if (db && checkOrCreateSchema(db, ":memory:", true).failure != Failure::None) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

// Renames the file (and its journal companions) to an unused "<name>.unreadable-<time>" name.
std::optional<std::string> moveAside(const std::string& path, std::string& error) {
  const std::string base = path + ".unreadable-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) || fs::exists(fs::symlink_status(aside + "-wal", ec));
       ++n) {
    aside = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // The journal belongs with its database; keeping the pair together keeps the copy inspectable.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + suffix;
    if (fs::exists(fs::symlink_status(from, ec))) ::rename(from.c_str(), (aside + suffix).c_str());
  }
  return aside;
}

class Statement {
 public:
  explicit Statement(sqlite3_stmt* st) : st_(st) {}
  ~Statement() {
    if (st_) {
      sqlite3_reset(st_);
      sqlite3_clear_bindings(st_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return st_; }
  explicit operator bool() const { return st_ != nullptr; }

 private:
  sqlite3_stmt* st_;
};

void bindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Reads the current row's (kind, value) columns starting at `col`; nothing for rows we did not write.
// A number too large for its type also reads as nothing, with `outOfRange` set.
std::optional<StoreValue> readValue(sqlite3_stmt* st, int col, bool* outOfRange = nullptr) {
  const int kind = sqlite3_column_int(st, col);
  const int type = sqlite3_column_type(st, col + 1);
  switch (kind) {
    case kInt: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(st, col + 1);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
      }
      return StoreValue(static_cast<int>(v));
    }
    case kFloat: {
      // SQLite turns NaN into NULL on the way in; give it back as NaN.
      if (type == SQLITE_NULL) return StoreValue(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      const double d = sqlite3_column_double(st, col + 1);
      // Narrowing a finite double beyond the float range is undefined.
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
      }
      return StoreValue(static_cast<float>(d));
    }
    case kString: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* text = static_cast<const char*>(sqlite3_column_blob(st, col + 1));
      const int n = sqlite3_column_bytes(st, col + 1);
      return StoreValue(std::string(text ? text : "", static_cast<size_t>(n)));
    }
    default:
      return std::nullopt;
  }
}

bool sameValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // Bitwise, so 0 and -0 differ and NaN matches NaN.
    return std::memcmp(fa, &fb, sizeof(float)) == 0 || (std::isnan(*fa) && std::isnan(fb));
  }
  return a == b;
}

}  // namespace

struct KeyValueStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool persistent = false;
  bool inTransaction = false;
  bool warnedClosed = false;
  std::string notice;
  // Every readable row, mirrored so reads skip SQLite: outside a transaction each WAL read takes a
  // shared lock and costs microseconds.
  std::map<std::string, StoreValue, std::less<>> cache;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* removeOne = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* selectAll = nullptr;

  bool prepare() {
    const struct {
      sqlite3_stmt** st;
      const char* sql;
    } list[] = {
        {&upsert,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&removeOne, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&selectAll, "SELECT key, kind, value FROM prefs ORDER BY key"},
    };
    for (const auto& item : list) {
      if (sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.st, nullptr) != SQLITE_OK) return false;
    }
    return true;
  }

  void finalizeAll() {
    for (sqlite3_stmt** st : {&upsert, &removeOne, &removeAll, &selectAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
  }

  bool usable(const char* what) {
    if (db) return true;
    if (!warnedClosed) {
      warnedClosed = true;
      Log::error(std::string("Store is not open; ") + what + " was dropped");
    }
    return false;
  }

  // Writes go into one transaction that stays open until the next flush.
  bool beginIfNeeded() {
    if (inTransaction) return true;
    int rc = SQLITE_OK;
    if (!execSql(db, "BEGIN IMMEDIATE", &rc)) {
      Log::error("Store " + path + " could not start a write: " + sqliteMessage(db, rc));
      return false;
    }
    inTransaction = true;
    return true;
  }

  bool loadCache() {
    cache.clear();
    Statement st(selectAll);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      const auto* k = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
      const int n = sqlite3_column_bytes(st.get(), 0);
      std::string key(k ? k : "", static_cast<size_t>(n));
      bool outOfRange = false;
      if (auto v = readValue(st.get(), 1, &outOfRange)) {
        cache.emplace(std::move(key), std::move(*v));
      } else if (outOfRange) {
        Log::warning("Store value " + oneLine(key) + " is out of range for its type; it reads as its default");
      }
    }
    return rc == SQLITE_DONE;
  }

  // SQLite rolled the open transaction back (disk full, I/O error): the unflushed batch is gone.
  void noteRollback() {
    if (!sqlite3_get_autocommit(db)) return;
    inTransaction = false;
    loadCache();
  }

  // Runs a write statement; false (logged) when it failed.
  bool runWrite(sqlite3_stmt* st, std::string_view key) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) return true;
    Log::error("Store " + path + " could not write " + std::string(key) + ": " + sqliteMessage(db, rc));
    noteRollback();
    return false;
  }

  const StoreValue* read(std::string_view key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
  }

  void write(std::string_view key, const StoreValue& value) {
    if (!usable("a write")) return;
    // An unchanged value costs nothing, so repeated settings writes leave flush() a no-op.
    if (const StoreValue* current = read(key); current && sameValue(*current, value)) return;
    if (!beginIfNeeded()) return;
    Statement st(upsert);
    bindKey(st.get(), key);
    sqlite3_bind_int(st.get(), 2, static_cast<int>(value.index()));
    switch (value.index()) {
      case kInt:
        sqlite3_bind_int(st.get(), 3, std::get<int>(value));
        break;
      case kFloat:
        sqlite3_bind_double(st.get(), 3, static_cast<double>(std::get<float>(value)));
        break;
      default: {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st.get(), 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    if (!runWrite(st.get(), key)) return;
    if (auto it = cache.find(key); it != cache.end())
      it->second = value;
    else
      cache.emplace(std::string(key), value);
  }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::open(const std::string& path) {
  close();
  Impl& s = *impl_;
  s.path = path;
  s.warnedClosed = false;
  s.notice.clear();
  bool asked = true;

  if (path == ":memory:") {
    s.db = openMemory("");
    s.persistent = false;
  } else {
    Attempt a = tryOpenFile(path);
    if (a.failure == Failure::Unreadable) {
      std::string moveError;
      if (auto aside = moveAside(path, moveError)) {
        Log::warning("Store file " + path + " could not be read (" + a.reason + "); moved aside to " + *aside +
                     ", starting fresh");
        a = tryOpenFile(path);
      } else {
        Log::error("Store file " + path + " could not be read (" + a.reason + ") nor moved aside (" + moveError +
                   "); using a temporary store, progress will not be saved");
        a.failure = Failure::CannotCreate;
        a.reason.clear();
        s.notice = "Progress cannot be saved this session: the save file is damaged and cannot be replaced.";
      }
    }
    if (a.failure == Failure::None) {
      s.db = a.db;
      s.persistent = true;
    } else {
      asked = false;
      const bool keep = a.failure == Failure::NotWritable || a.failure == Failure::Busy;
      std::string copyError;
      s.db = openMemory(keep ? path : "", &copyError);
      if (a.failure == Failure::NoPermission) {
        Log::error("Store file " + path + " cannot be read (no permission: " + a.reason +
                   "); it is not damaged and is kept as it is; using a temporary store, progress will not be saved");
        s.notice = "Progress cannot be saved this session: the save file may not be read.";
      } else if (keep) {
        if (copyError.empty()) {
          Log::error("Store file " + path + " cannot be written (" + a.reason +
                     "); using a temporary copy, progress will not be saved");
        } else {
          Log::error("Store file " + path + " cannot be written (" + a.reason + ") nor copied (" + copyError +
                     "); using a temporary store, progress will not be saved");
        }
        s.notice = "Progress cannot be saved this session: the save file cannot be written.";
      } else {
        if (!a.reason.empty())
          Log::error("Store file " + path + " could not be created (" + a.reason +
                     "); using a temporary store, progress will not be saved");
        if (s.notice.empty()) s.notice = "Progress cannot be saved this session: no save file can be made.";
      }
      s.persistent = false;
    }
  }
  if (s.db && (!s.prepare() || !s.loadCache())) {
    Log::error("Store " + path + " could not be loaded: " + sqliteMessage(s.db, sqlite3_errcode(s.db)));
    s.finalizeAll();
    sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.persistent = false;
    return false;
  }
  return asked && s.db != nullptr;
}

void KeyValueStore::close() {
  Impl& s = *impl_;
  if (!s.db) return;
  flush();
  if (s.inTransaction) {
    execSql(s.db, "ROLLBACK");
    s.inTransaction = false;
  }
  s.finalizeAll();
  sqlite3_close_v2(s.db);
  s.db = nullptr;
  s.persistent = false;
  s.cache.clear();
  s.notice.clear();
}

bool KeyValueStore::isOpen() const { return impl_->db != nullptr; }
bool KeyValueStore::isPersistent() const { return impl_->db != nullptr && impl_->persistent; }
const std::string& KeyValueStore::path() const { return impl_->path; }
const std::string& KeyValueStore::notice() const { return impl_->notice; }

int KeyValueStore::getInt(std::string_view key, int def) const {
  const StoreValue* v = impl_->read(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
  const StoreValue* v = impl_->read(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string KeyValueStore::getString(std::string_view key, std::string def) const {
  const StoreValue* v = impl_->read(key);
  const std::string* str = v ? std::get_if<std::string>(v) : nullptr;
  return str ? *str : def;
}

std::optional<StoreValue> KeyValueStore::get(std::string_view key) const {
  const StoreValue* v = impl_->read(key);
  return v ? std::optional<StoreValue>(*v) : std::nullopt;
}

bool KeyValueStore::hasKey(std::string_view key) const { return impl_->read(key) != nullptr; }

void KeyValueStore::setInt(std::string_view key, int value) { impl_->write(key, StoreValue(value)); }
void KeyValueStore::setFloat(std::string_view key, float value) { impl_->write(key, StoreValue(value)); }
void KeyValueStore::setString(std::string_view key, std::string_view value) {
  impl_->write(key, StoreValue(std::string(value)));
}

void KeyValueStore::deleteKey(std::string_view key) {
  Impl& s = *impl_;
  if (!s.usable("a delete") || !s.read(key)) return;
  if (!s.beginIfNeeded()) return;
  Statement st(s.removeOne);
  bindKey(st.get(), key);
  if (!s.runWrite(st.get(), key)) return;
  if (auto it = s.cache.find(key); it != s.cache.end()) s.cache.erase(it);
}

void KeyValueStore::deleteAll() {
  Impl& s = *impl_;
  if (!s.usable("a delete") || !s.beginIfNeeded()) return;
  Statement st(s.removeAll);
  if (s.runWrite(st.get(), "(all keys)")) s.cache.clear();
}

bool KeyValueStore::flush() {
  Impl& s = *impl_;
  if (!s.db || !s.inTransaction) return true;
  int rc = SQLITE_OK;
  if (!execSql(s.db, "COMMIT", &rc)) {
    Log::error("Store " + s.path + " could not flush: " + sqliteMessage(s.db, rc));
    // A commit that failed for good has already rolled back; a busy one may be retried later.
    s.noteRollback();
    return false;
  }
  s.inTransaction = false;
  return true;
}

bool KeyValueStore::hasUnflushedChanges() const { return impl_->db != nullptr && impl_->inTransaction; }

std::vector<StoreEntry> KeyValueStore::entries() const {
  std::vector<StoreEntry> out;
  out.reserve(impl_->cache.size());
  for (const auto& [key, value] : impl_->cache) out.push_back({key, value});
  return out;
}

}  // namespace hq
