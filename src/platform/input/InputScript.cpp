#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace hq {
namespace {

// Frame clocks are sums or products of 1/60 and land an ulp either side of round times;
// an event at exactly 0.05 s must still fire on frame 3 either way.
constexpr double kDueSlack = 1e-9;

constexpr const char* kFormat = "expected 'TIME ACTION KEY'";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t j = i;
    while (j < line.size() && !isBlank(line[j])) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Built by appending: g++ 12 at -O2 warns (-Wrestrict, a false alarm) on "'" + std::string.
std::string quoted(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q.append(1, '\'').append(s).append(1, '\'');
  return q;
}

// Empty result on success, else the problem.
std::string parseLine(std::string_view line, int number, std::vector<ScriptEvent>& out) {
  const auto f = fields(line);
  if (f.empty() || f[0].front() == '#') return {};
  if (f.size() < 3) return std::string(kFormat) + ", missing " + (f.size() == 1 ? "action and key" : "key");
  if (f.size() > 3) return "unexpected extra field " + quoted(f[3]) + " (" + kFormat + ")";

  double t = 0;
  const auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), t);
  if (ec != std::errc() || end != f[0].data() + f[0].size()) return "bad time " + quoted(f[0]);
  if (!std::isfinite(t)) return "time " + quoted(f[0]) + " is not a finite number";
  if (t < 0) return "time " + quoted(f[0]) + " is negative";

  ScriptEvent e;
  e.time = t;
  e.line = number;
  if (f[1] == "down")
    e.down = true;
  else if (f[1] == "up")
    e.down = false;
  else
    return "unknown action " + quoted(f[1]) + " (expected down or up)";
  const auto key = InputScript::keyForName(f[2]);
  if (!key) return "unknown key " + quoted(f[2]) + " (expected left, right, down, jump or fire)";
  e.key = *key;
  out.push_back(e);
  return {};
}

}  // namespace

std::optional<Key> InputScript::keyForName(std::string_view name) {
  if (name == "left") return Key::Left;
  if (name == "right") return Key::Right;
  if (name == "down") return Key::Down;
  if (name == "jump") return Key::Space;
  if (name == "fire") return Key::Z;
  return std::nullopt;
}

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error) {
  InputScript script;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    ++number;
    const std::string problem = parseLine(text.substr(pos, nl - pos), number, script.events_);
    if (!problem.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    pos = nl + 1;
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error) {
  // stdio rather than streams: a folder opens fine as a stream and reads as an empty, valid script.
  std::string text;
  bool ok = false;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    ok = !std::ferror(f);
    std::fclose(f);
  }
  if (!ok) {
    if (error) *error = path + ": cannot read file";
    return std::nullopt;
  }
  std::string problem;
  auto script = parse(text, &problem);
  if (!script && error) *error = path + ": " + problem;
  return script;
}

size_t InputScript::apply(double now) {
  size_t fed = 0;
  while (next_ < events_.size() && events_[next_].time <= now + kDueSlack) {
    const ScriptEvent& e = events_[next_++];
    if (e.down)
      Input::keyDown(e.key);
    else
      Input::keyUp(e.key);
    ++fed;
  }
  return fed;
}

}  // namespace hq
