/*
 * Decides whether an address may be opened and whether a desktop program would take it, then hands
 * it to App::openUrl. open runs these checks in order and maps each outcome to a Result. The
 * handler lookup reads the XDG mime lists afresh on each call, unless a replacement query is
 * installed.
 */
#include "platform/app/UrlService.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/Log.h"

namespace hq {
namespace {

std::function<bool(const std::string&)>& query() {
  static std::function<bool(const std::string&)> q;
  return q;
}

std::vector<std::filesystem::path> mimeLists() {
  namespace fs = std::filesystem;
  std::vector<fs::path> out;
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset and gives the fallback.
  auto env = [](const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return std::string(v && *v ? v : fallback.c_str());
  };
  const std::string homeDir = home ? home : "";
  const std::string config = env("XDG_CONFIG_HOME", homeDir + "/.config");
  const std::string data = env("XDG_DATA_HOME", homeDir + "/.local/share");
  out.emplace_back(fs::path(config) / "mimeapps.list");
  out.emplace_back(fs::path(data) / "applications" / "mimeapps.list");
  out.emplace_back(fs::path(data) / "applications" / "mimeinfo.cache");
  std::string dirs = env("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  size_t start = 0;
  // Splits at colons and skips empty entries: "/a::/b" adds three lists for /a and three for /b.
  // The last entry has no colon, so the end of the string stands in for one.
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    if (colon > start) {
      const fs::path d = fs::path(dirs.substr(start, colon - start)) / "applications";
      out.push_back(d / "mimeapps.list");
      out.push_back(d / "defaults.list");
      out.push_back(d / "mimeinfo.cache");
    }
    start = colon + 1;
  }
  return out;
}

// A line "x-scheme-handler/market=app.desktop;" with something after the '='.
bool listClaims(const std::filesystem::path& file, const std::string& mime) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // A prefix test. The "=" belongs to it, so that looking for the http scheme does not match an
    // https line.
    if (line.rfind(mime + "=", 0) != 0) continue;
    // A line with only separators after the "=" names no program, so the search goes on.
    if (line.find_first_not_of(" ;\t\r", mime.size() + 1) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::string UrlService::scheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string s;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return s;
}

bool UrlService::hasHandler(const std::string& s) {
  // An installed query decides alone, and comes before the empty test, so it is also asked about
  // an empty scheme.
  if (query()) return query()(s);
  if (s.empty()) return false;
  // Web addresses also go to $BROWSER when xdg-open finds no desktop entry.
  if ((s == "http" || s == "https") && std::getenv("BROWSER")) return true;
  const std::string mime = "x-scheme-handler/" + s;
  for (const auto& f : mimeLists())
    if (listClaims(f, mime)) return true;
  return false;
}

void UrlService::setHandlerQuery(std::function<bool(const std::string&)> q) { query() = std::move(q); }

UrlService::Result UrlService::open(std::string_view url) {
  // This test comes first, so a refused address never reaches the handler lookup or App::openUrl.
  if (!App::isOpenableUrl(url)) {
    Log::warning("Refused to open address: " + std::string(url.substr(0, 200)));
    return Result::Refused;
  }
  if (!hasHandler(scheme(url))) {
    Log::info("No program opens address: " + std::string(url));
    return Result::NoHandler;
  }
  return App::openUrl(url) ? Result::Opened : Result::Failed;
}

}  // namespace hq
