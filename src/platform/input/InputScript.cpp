/*
 * Turns script text into timed key and click events and replays them into Input as a clock
 * advances. parse() cuts the text at newlines, parseLine() checks each line and appends its event,
 * and the list is then sorted by time; load() reads a file and hands its text to the same parser.
 * apply() walks the sorted list with a single cursor, so it relies on that order and feeds an
 * event once until the cursor is rewound. Keys go straight to Input, while clicks wait in a queue
 * for the caller to take.
 */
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

// Carriage return counts as a blank, so files with Windows line ends parse without a stray
// character on the key name.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields are views into the line, so they last no longer than the script text. No field is
// ever empty: trailing blanks end with j equal to i and add nothing.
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
std::string parseClick(const std::vector<std::string_view>& f, ScriptEvent& e) {
  if (f.size() != 4) return "expected 'TIME click X Y'";
  float xy[2];
  for (size_t i = 0; i < 2; ++i) {
    const std::string_view v = f[2 + i];
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), xy[i]);
    // The whole field must be used up: "12px" stops at the p and is refused. from_chars also reads
    // "inf" and "nan", hence the finite check.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(xy[i])) return "bad point " + quoted(v);
  }
  e.click = true;
  e.x = xy[0];
  e.y = xy[1];
  return {};
}

std::string parseLine(std::string_view line, int number, std::vector<ScriptEvent>& out, bool menuKeys) {
  const auto f = fields(line);
  // The empty test has to come first, since a blank line has no f[0] to look at.
  if (f.empty() || f[0].front() == '#') return {};
  // Clicks are taken before the field count is checked, because their four fields would fail it.
  // Without menuKeys, "1 click 5 5" ends there as an unexpected extra field '5'.
  if (menuKeys && f.size() >= 2 && f[1] == "click") {
    ScriptEvent e;
    const auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), e.time);
    if (ec != std::errc() || end != f[0].data() + f[0].size() || !std::isfinite(e.time) || e.time < 0)
      return "bad time " + quoted(f[0]);
    e.line = number;
    if (std::string p = parseClick(f, e); !p.empty()) return p;
    out.push_back(e);
    return {};
  }
  if (f.size() < 3) return std::string(kFormat) + ", missing " + (f.size() == 1 ? "action and key" : "key");
  if (f.size() > 3) return "unexpected extra field " + quoted(f[3]) + " (" + kFormat + ")";

  double t = 0;
  const auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), t);
  if (ec != std::errc() || end != f[0].data() + f[0].size()) return "bad time " + quoted(f[0]);
  // Tested apart from the sign, because NaN is not below zero and would slip through, then upset
  // the time comparison in the sort.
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
  const auto key = menuKeys ? InputScript::menuKeyForName(f[2]) : InputScript::keyForName(f[2]);
  if (!key && menuKeys)
    return "unknown key " + quoted(f[2]) + " (expected left, right, down, up, jump, fire, enter, escape or pause)";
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

std::optional<Key> InputScript::menuKeyForName(std::string_view name) {
  if (name == "enter") return Key::Enter;
  if (name == "escape") return Key::Escape;
  if (name == "up") return Key::Up;
  if (name == "pause") return Key::P;
  // The names the two kinds of script share are kept in keyForName() alone, so a key added there
  // works in menu scripts too.
  return keyForName(name);
}

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error) {
  return parse(text, error, false);
}

std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error, bool menuKeys) {
  InputScript script;
  int number = 0;
  size_t pos = 0;
  // With <= the text after a final newline is read as one more, blank line: for "x\n" pos goes 0,
  // 2, 3 and the loop ends. An empty text gives one blank line and so a valid, empty script.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    ++number;
    const std::string problem = parseLine(text.substr(pos, nl - pos), number, script.events_, menuKeys);
    if (!problem.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    pos = nl + 1;
  }
  // Stability matters for a press and release at the same time: swapped, the release would come
  // first and the key would stay held.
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
    // fread gives 0 both at the end and on failure. Only ferror tells them apart, so a read that
    // broke off is not parsed as a shorter script.
    ok = !std::ferror(f);
    std::fclose(f);
  }
  if (!ok) {
    if (error) *error = path + ": cannot read file";
    return std::nullopt;
  }
  std::string problem;
  // This is the overload without menu keys, so a file with enter or click lines is refused here.
  auto script = parse(text, &problem);
  if (!script && error) *error = path + ": " + problem;
  return script;
}

size_t InputScript::apply(double now) {
  size_t fed = 0;
  // A large step in time feeds all the events it passed in one call. An earlier time feeds nothing
  // and undoes nothing.
  while (next_ < events_.size() && events_[next_].time <= now + kDueSlack) {
    const ScriptEvent& e = events_[next_++];
    if (e.click)
      clicks_.push_back({e.x, e.y});
    else if (e.down)
      Input::keyDown(e.key);
    else
      Input::keyUp(e.key);
    // Clicks count as fed once queued, even if nobody has taken them yet.
    ++fed;
  }
  return fed;
}

}  // namespace hq
