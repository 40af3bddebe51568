/*
 * Animates object positions, scales, tints and plain numbers over time. The public starters build
 * a Tween through make and hand it to add, which gives it an id and queues it. Each update
 * advances the clocks, calls begin once a tween's delay has passed, then turns elapsed time into a
 * 0..1 fraction, eases it with evaluateEase and writes the result through apply. Stopping only
 * marks entries dead; update erases them after its loop, and tweens added during the loop wait in
 * pending_ until it ends.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace hq {
namespace {

struct EaseEntry {
  Ease e;
  std::string_view name;
};
// Used for lookups both by name and by value. The size must match the rows: extra rows do not
// compile, while missing ones leave zeroed entries with empty names.
constexpr std::array<EaseEntry, 32> kEases{{
    {Ease::Linear, "linear"},
    {Ease::EaseInQuad, "easeInQuad"},
    {Ease::EaseOutQuad, "easeOutQuad"},
    {Ease::EaseInOutQuad, "easeInOutQuad"},
    {Ease::EaseInCubic, "easeInCubic"},
    {Ease::EaseOutCubic, "easeOutCubic"},
    {Ease::EaseInOutCubic, "easeInOutCubic"},
    {Ease::EaseInQuart, "easeInQuart"},
    {Ease::EaseOutQuart, "easeOutQuart"},
    {Ease::EaseInOutQuart, "easeInOutQuart"},
    {Ease::EaseInQuint, "easeInQuint"},
    {Ease::EaseOutQuint, "easeOutQuint"},
    {Ease::EaseInOutQuint, "easeInOutQuint"},
    {Ease::EaseInSine, "easeInSine"},
    {Ease::EaseOutSine, "easeOutSine"},
    {Ease::EaseInOutSine, "easeInOutSine"},
    {Ease::EaseInExpo, "easeInExpo"},
    {Ease::EaseOutExpo, "easeOutExpo"},
    {Ease::EaseInOutExpo, "easeInOutExpo"},
    {Ease::EaseInCirc, "easeInCirc"},
    {Ease::EaseOutCirc, "easeOutCirc"},
    {Ease::EaseInOutCirc, "easeInOutCirc"},
    {Ease::EaseInBack, "easeInBack"},
    {Ease::EaseOutBack, "easeOutBack"},
    {Ease::EaseInOutBack, "easeInOutBack"},
    {Ease::EaseInBounce, "easeInBounce"},
    {Ease::EaseOutBounce, "easeOutBounce"},
    {Ease::EaseInOutBounce, "easeInOutBounce"},
    {Ease::EaseInElastic, "easeInElastic"},
    {Ease::EaseOutElastic, "easeOutElastic"},
    {Ease::EaseInOutElastic, "easeInOutElastic"},
    {Ease::Spring, "spring"},
}};

// Compares without regard to case. The size check comes first because the loop indexes b by a's
// length, and the casts matter because tolower is undefined for negative char values.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Four parabolas that each peak at 1 where they meet, since n is d squared. The second, for
// example, bottoms out at 0.75 when t is 1.5/d and is back at 1 when t is 2/d, as n * (0.5/d)^2 is
// 0.25.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

// Ignores case, so "EASEINQUAD" finds EaseInQuad; an unknown name gives nullopt and leaves the
// fallback to the caller.
std::optional<Ease> easeByName(std::string_view name) {
  for (auto& e : kEases)
    if (iequals(e.name, name)) return e.e;
  return std::nullopt;
}

std::string_view easeName(Ease e) {
  for (auto& x : kEases)
    if (x.e == e) return x.name;
  return "linear";
}

// Clamping the input keeps the square roots and the fractional power in Spring away from negative
// numbers. The output is not clamped: Back, Elastic and Spring go outside 0..1 on purpose, and
// lerp carries that overshoot into the animated value.
float evaluateEase(Ease e, float t) {
  t = clamp01(t);
  // c1 sets the depth of the Back overshoot: EaseInBack dips to about -0.1 near t = 0.42.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.f;
  // These set the Elastic wave length: 10 * t * c4 repeats every 0.3 of t, and 20 * t * c5 every
  // 0.225.
  constexpr float c4 = 2.f * kPi / 3.f, c5 = 2.f * kPi / 4.5f;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::EaseInQuad:
      return t * t;
    case Ease::EaseOutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::EaseInCubic:
      return t * t * t;
    case Ease::EaseOutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::EaseInOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::EaseInQuart:
      return t * t * t * t;
    case Ease::EaseOutQuart:
      return 1 - std::pow(1 - t, 4.f);
    case Ease::EaseInOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::EaseInQuint:
      return t * t * t * t * t;
    case Ease::EaseOutQuint:
      return 1 - std::pow(1 - t, 5.f);
    case Ease::EaseInOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::EaseInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::EaseOutSine:
      return std::sin(t * kPi / 2);
    case Ease::EaseInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::EaseInExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
      // exactly; the other Expo cases do the same.
      return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::EaseOutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::EaseInOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::EaseInCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::EaseOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::EaseInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::EaseInBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::EaseOutBack:
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::EaseInOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::EaseInBounce:
      return 1 - outBounce(1 - t);
    case Ease::EaseOutBounce:
      return outBounce(t);
    case Ease::EaseInOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::EaseInElastic:
      // The decaying sine leaves a small remainder at one end, so both ends are returned exactly
      // and the tween lands on its target.
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::EaseOutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::EaseInOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::Spring:
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
  }
  return t;
}

// The curve passes through every point, and each segment gets an equal share of u whatever its
// length. With 5 points and u = 0.6, f is 2.4, so the result lies 0.4 of the way from pts[2] to
// pts[3]. Because u is clamped, an overshooting ease stops at the path's ends.
Vec3 catmullRomPath(const std::vector<Vec3>& pts, float u) {
  if (pts.empty()) return {};
  if (pts.size() == 1) return pts[0];
  const int segments = static_cast<int>(pts.size()) - 1;
  const float f = clamp01(u) * static_cast<float>(segments);
  // At u = 1 the cast alone would give an index one past the last segment; the min keeps the last
  // segment with t = 1, which yields the final point.
  const int i = std::min(static_cast<int>(f), segments - 1);
  const float t = f - static_cast<float>(i);
  // Clamped indices repeat the first and last points as the missing outer neighbours of the end
  // segments.
  auto at = [&](int k) { return pts[static_cast<size_t>(std::clamp(k, 0, segments))]; };
  const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}

TweenSystem::Tween TweenSystem::make(Kind k, GameObject& o, TweenParams p, float d) {
  Tween t;
  t.kind = k;
  t.target = Ref<GameObject>(&o);
  t.p = std::move(p);
  t.duration = d;
  return t;
}

// While update runs, new tweens go to pending_, because growing tweens_ could move the entries
// that update holds references to. The id is saved first since t is moved from. A duration of 0
// completes a leg in the first update after the delay.
int TweenSystem::add(Tween t) {
  t.id = nextId_++;
  const int id = t.id;
  if (t.duration < 0) t.duration = 0;
  (updating_ ? pending_ : tweens_).push_back(std::move(t));
  return id;
}

// Sets only the end value; begin reads the start value later, when the delay is over.
int TweenSystem::toFloat(Kind k, GameObject& o, float to, float d, TweenParams p) {
  Tween t = make(k, o, std::move(p), d);
  t.toF = to;
  return add(std::move(t));
}

int TweenSystem::moveX(GameObject& o, float to, float d, TweenParams p) {
  return toFloat(Kind::MoveX, o, to, d, std::move(p));
}
int TweenSystem::moveY(GameObject& o, float to, float d, TweenParams p) {
  return toFloat(Kind::MoveY, o, to, d, std::move(p));
}
int TweenSystem::moveZ(GameObject& o, float to, float d, TweenParams p) {
  return toFloat(Kind::MoveZ, o, to, d, std::move(p));
}
int TweenSystem::move(GameObject& o, Vec3 to, float d, TweenParams p) {
  Tween t = make(Kind::Move, o, std::move(p), d);
  t.toV = to;
  return add(std::move(t));
}
int TweenSystem::path(GameObject& o, std::vector<Vec3> points, float d, TweenParams p) {
  Tween t = make(Kind::Path, o, std::move(p), d);
  t.points = std::move(points);
  return add(std::move(t));
}
int TweenSystem::scale(GameObject& o, Vec3 to, float d, TweenParams p) {
  Tween t = make(Kind::Scale, o, std::move(p), d);
  t.toV = to;
  return add(std::move(t));
}
int TweenSystem::alpha(GameObject& o, float to, float d, TweenParams p) {
  return toFloat(Kind::Alpha, o, to, d, std::move(p));
}
int TweenSystem::color(GameObject& o, Color to, float d, TweenParams p) {
  Tween t = make(Kind::Color, o, std::move(p), d);
  t.toC = to;
  return add(std::move(t));
}
// The start value comes from the caller, so begin leaves it alone. The owner still matters: the
// tween dies with it.
int TweenSystem::value(GameObject& owner, float from, float to, float d, TweenParams p) {
  Tween t = make(Kind::Value, owner, std::move(p), d);
  t.fromF = from;
  t.toF = to;
  return add(std::move(t));
}

// Marks rather than erases, so callbacks may call it in the middle of update. Completion callbacks
// do not run for a tween stopped before its turn.
void TweenSystem::stop(const GameObject& o) {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (t.target.rawUnchecked() == &o) t.dead = true;
}

void TweenSystem::cancel(int id) {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (t.id == id) t.dead = true;
}

// Tweens still waiting out their delay count as well.
bool TweenSystem::isTweening(const GameObject& o) const {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t.dead && t.target.get() == &o) return true;
  return false;
}

// A tween whose target was destroyed is still counted until update notices and marks it dead.
size_t TweenSystem::count() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) n += t.dead ? 0 : 1;
  return n;
}

namespace {
// Goes depth first, an object's own components before its children's, and skips components already
// marked destroyed.
void forEachTintable(GameObject& o, const std::function<void(Tintable&)>& fn) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->isDestroyed()) fn(*t);
  for (Transform* ch : o.transform().children()) forEachTintable(ch->gameObject(), fn);
}
Tintable* firstTintable(GameObject& o) {
  Tintable* found = nullptr;
  forEachTintable(o, [&](Tintable& t) {
    if (!found) found = &t;
  });
  return found;
}
}  // namespace

// Captures the start values when the tween really starts, so a delayed one continues from wherever
// the object is by then. The target must be alive, which update checks beforehand.
void TweenSystem::begin(Tween& t) {
  GameObject& o = *t.target;
  Transform& tr = o.transform();
  const Vec3 pos = t.p.local ? tr.localPosition() : tr.position();
  switch (t.kind) {
    case Kind::MoveX:
      t.fromF = pos.x;
      break;
    case Kind::MoveY:
      t.fromF = pos.y;
      break;
    case Kind::MoveZ:
      t.fromF = pos.z;
      break;
    case Kind::Move:
      t.fromV = pos;
      break;
    case Kind::Scale:
      t.fromV = tr.localScale();
      break;
    case Kind::Alpha:
      // The first tintable found supplies the start for the whole subtree; with none, apply has
      // nothing to tint and the value has no effect.
      if (Tintable* ti = firstTintable(o))
        t.fromF = ti->tint().a;
      else
        t.fromF = 1;
      break;
    case Kind::Color:
      if (Tintable* ti = firstTintable(o)) t.fromC = ti->tint();
      break;
    case Kind::Path:
    case Kind::Value:
      break;
  }
}

void TweenSystem::apply(Tween& t, float e) {
  GameObject& o = *t.target;
  Transform& tr = o.transform();
  auto setPos = [&](Vec3 p) {
    if (t.p.local)
      tr.setLocalPosition(p);
    else
      tr.setPosition(p);
  };
  // Read afresh on each call so that single-axis moves keep the other two axes as they are now; a
  // MoveX and a MoveY can therefore run together on one object.
  const Vec3 pos = t.p.local ? tr.localPosition() : tr.position();
  switch (t.kind) {
    case Kind::MoveX:
      setPos({lerp(t.fromF, t.toF, e), pos.y, pos.z});
      break;
    case Kind::MoveY:
      setPos({pos.x, lerp(t.fromF, t.toF, e), pos.z});
      break;
    case Kind::MoveZ:
      setPos({pos.x, pos.y, lerp(t.fromF, t.toF, e)});
      break;
    case Kind::Move:
      setPos(Vec3::lerp(t.fromV, t.toV, e));
      break;
    case Kind::Path:
      setPos(catmullRomPath(t.points, e));
      break;
    case Kind::Scale:
      tr.setLocalScale(Vec3::lerp(t.fromV, t.toV, e));
      break;
    case Kind::Alpha: {
      const float a = lerp(t.fromF, t.toF, e);
      // Every tintable gets the same alpha but keeps its own red, green and blue, unlike Color,
      // which overwrites all four components.
      forEachTintable(o, [a](Tintable& ti) {
        Color c = ti.tint();
        c.a = a;
        ti.setTint(c);
      });
      break;
    }
    case Kind::Color: {
      const Color c = Color::lerp(t.fromC, t.toC, e);
      forEachTintable(o, [c](Tintable& ti) { ti.setTint(c); });
      break;
    }
    case Kind::Value:
      if (t.p.onUpdate) t.p.onUpdate(lerp(t.fromF, t.toF, e));
      break;
  }
}

void TweenSystem::update(float scaledDt, float realDt) {
  updating_ = true;
  // Goes by index, and entries stay in place during the loop because additions and removals are
  // put off until after it.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    if (!t.target) {
      t.dead = true;
      continue;
    }
    // The delay runs on the same clock as the tween, so a realtime tween waits and plays even
    // while the time scale is 0.
    t.elapsed += t.p.realtime ? realDt : scaledDt;
    if (t.elapsed < t.p.delay) continue;
    GameObject* target = t.target.get();
    GameObject* msg = t.p.messageTarget ? t.p.messageTarget.get() : target;
    if (!t.started) {
      t.started = true;
      // Runs before the start message, so the start values show the object as it was before the
      // handler changed anything.
      begin(t);
      if (!t.p.onStart.empty() && msg) msg->sendMessage(t.p.onStart, t.p.onStartArg);
      // The start handler may have stopped this tween or destroyed its target.
      if (tweens_[i].dead || !tweens_[i].target) continue;
    }
    Tween& tw = tweens_[i];
    const float local = tw.elapsed - tw.p.delay;
    float u = tw.duration > 0 ? local / tw.duration : 1.f;
    bool legDone = u >= 1.f;
    if (legDone) u = 1.f;
    // A backward leg feeds the ease reversed input, so it retraces the forward curve instead of
    // easing afresh.
    const float dirU = tw.forward ? u : 1.f - u;
    apply(tw, evaluateEase(tw.p.ease.value_or(kDefaultEase), dirU));
    if (!legDone) continue;
    // loopCount counts legs, with 0 meaning endless: a PingPong with loopCount 2 goes there and
    // back once.
    if (tw.p.loop != LoopMode::None && (tw.p.loopCount == 0 || tw.legsDone + 1 < tw.p.loopCount)) {
      ++tw.legsDone;
      // Carries the surplus time into the next leg while keeping the delay from running again.
      // With duration 1 and local 1.25, the next leg starts at 0.25; a local of 3.25 also gives
      // 0.25 but counts as one leg. The tiny minimum avoids fmod by zero, which would give NaN.
      tw.elapsed = tw.p.delay + std::fmod(local - tw.duration, std::max(tw.duration, 1e-6f));
      if (tw.p.loop == LoopMode::PingPong) tw.forward = !tw.forward;
      continue;
    }
    // Marked dead before the callbacks, so that isTweening and count no longer include it when
    // they ask. The message goes out before the function, which runs even if the receiver is gone.
    tw.dead = true;
    const std::string onComplete = tw.p.onComplete;
    const StepArg arg = tw.p.onCompleteArg;
    auto fn = tw.p.onCompleteFn;
    Ref<GameObject> msgRef = tw.p.messageTarget ? tw.p.messageTarget : tw.target;
    if (!onComplete.empty())
      if (GameObject* m = msgRef.get()) m->sendMessage(onComplete, arg);
    if (fn) fn();
  }
  // Cleared before the lists are merged. Queued tweens get their first time step in the next
  // update, and any stopped while queued are skipped and erased there.
  updating_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
  for (auto& t : pending_) tweens_.push_back(std::move(t));
  pending_.clear();
}

}  // namespace hq
