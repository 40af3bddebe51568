/*
 * Looks up installed applications through the XDG environment variables and sends notification
 * bubbles over D-Bus. An application counts as installed when its .desktop file is found in one of
 * the data folders, which are worked out afresh on each call. notify() runs notifyNow() on a
 * detached thread; that opens a private bus connection, makes one blocking Notify call and closes
 * the connection again, so concurrent notifications share none.
 */
#include "platform/app/Desktop.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/app/Log.h"

namespace hq {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFileName = 128;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;
constexpr int kBusTimeoutMs = 2000;
// In the Notify call, -1 leaves the display time to the notification server.
constexpr dbus_int32_t kDefaultExpiry = -1;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Keeps only absolute parts, in list order: "/a::b:/c" adds /a and /c.
void addColonList(const std::string& list, std::vector<std::string>* out) {
  std::size_t start = 0;
  // `start` may equal the size, after a trailing colon or for an empty list; the part is then
  // empty and dropped, and the next step ends the loop.
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string part = list.substr(start, end - start);
    if (!part.empty() && part.front() == '/') out->push_back(part);
    start = end + 1;
  }
}

// The session bus address without D-Bus's own fall-backs, which may start a bus of their own.
std::string sessionBusAddress() {
  if (std::string a = env("DBUS_SESSION_BUS_ADDRESS"); !a.empty()) return a;
  const std::string runtime = env("XDG_RUNTIME_DIR");
  std::error_code ec;
  // The error_code overload keeps a failed lookup from throwing; it then counts as no bus.
  if (!runtime.empty() && fs::exists(runtime + "/bus", ec)) return "unix:path=" + runtime + "/bus";
  return "";
}

// Argument order and types must match the Notify signature, susssasa{sv}i. libdbus takes the
// address of each value, so strings are passed as pointers to char pointers.
bool appendNotifyArgs(DBusMessage* msg, const std::string& title, const std::string& body) {
  const char* app = "Hopquill";
  const char* icon = "";
  const char* summary = title.c_str();
  const char* text = body.c_str();
  dbus_uint32_t replaces = 0;
  dbus_int32_t expiry = kDefaultExpiry;
  DBusMessageIter it, arr;
  dbus_message_iter_init_append(msg, &it);
  bool ok = dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &app) &&
            dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces) &&
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &icon) &&
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &summary) &&
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &text);
  // The action and hint arrays are empty, yet each must be opened and closed to hold its place in
  // the signature.
  ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &arr) &&
       dbus_message_iter_close_container(&it, &arr);
  ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &arr) &&
       dbus_message_iter_close_container(&it, &arr);
  return ok && dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &expiry);
}

}  // namespace

std::vector<std::string> Desktop::dataDirs() {
  std::vector<std::string> dirs;
  const std::string home = env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is treated as unset, so $HOME decides instead.
  if (!home.empty() && home.front() == '/')
    dirs.push_back(home);
  else if (const std::string h = env("HOME"); !h.empty())
    dirs.push_back(h + "/.local/share");
  const std::string list = env("XDG_DATA_DIRS");
  addColonList(list.empty() ? "/usr/local/share:/usr/share" : list, &dirs);
  return dirs;
}

bool Desktop::isSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileName) return false;
  // Refuses two dots anywhere, so "a..b" fails as well. Bytes from 0x80 up pass the loop below,
  // which admits UTF-8 names.
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < kFirstPrintable || c == kDelete || c == '/' || c == '\\') return false;
  }
  return true;
}

bool Desktop::isApplicationInstalled(std::string_view id) {
  // Must come before the id is joined to a path, or a slash in it could lead out of the
  // applications folder.
  if (!isSafeFileName(id)) return false;
  for (const std::string& dir : dataDirs()) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(dir) / "applications" / (std::string(id) + ".desktop"), ec)) return true;
  }
  return false;
}

bool Desktop::notifyNow(const std::string& title, const std::string& body, std::string* error) {
  const std::string address = sessionBusAddress();
  if (address.empty()) {
    *error = "no session bus";
    return false;
  }
  DBusError err;
  dbus_error_init(&err);
  // A private connection belongs to this call, so it must be closed before its last unref, on the
  // failure path too; a shared one may not be closed by its user.
  DBusConnection* conn = dbus_connection_open_private(address.c_str(), &err);
  if (conn && !dbus_bus_register(conn, &err)) {
    dbus_connection_close(conn);
    dbus_connection_unref(conn);
    conn = nullptr;
  }
  if (!conn) {
    *error = err.message ? err.message : "cannot reach the session bus";
    dbus_error_free(&err);
    return false;
  }
  DBusMessage* msg = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                  "org.freedesktop.Notifications", "Notify");
  bool ok = msg && appendNotifyArgs(msg, title, body);
  if (ok) {
    // Blocks for at most 2000 ms. Only the arrival of a reply matters here; its content is not
    // read.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn, msg, kBusTimeoutMs, &err);
    ok = reply != nullptr;
    if (reply) dbus_message_unref(reply);
    if (!ok) *error = err.message ? err.message : "no answer from the notification service";
  } else {
    *error = "cannot build the notification";
  }
  if (msg) dbus_message_unref(msg);
  dbus_error_free(&err);
  dbus_connection_close(conn);
  dbus_connection_unref(conn);
  return ok;
}

void Desktop::notify(const std::string& title, const std::string& body) {
  // The strings are captured by value because the detached thread can outlive the caller's
  // arguments.
  std::thread([title, body] {
    std::string error;
    if (!notifyNow(title, body, &error)) Log::warning("Desktop notification not shown: " + error);
  }).detach();
}

}  // namespace hq
