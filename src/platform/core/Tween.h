#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace hq {

/// Standard easing curves; `Tween::kDefaultEase` is used when none is given.
enum class Ease {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  Spring,
};

/// The easing for a name such as "linear", "easeOutCubic" or "easeInOutExpo" (case-insensitive).
std::optional<Ease> easeByName(std::string_view name);
/// The canonical name of an easing ("easeOutCubic").
std::string_view easeName(Ease e);
/// Eased progress for t in 0..1.
float evaluateEase(Ease e, float t);

/// How a tween repeats when it reaches its end.
enum class LoopMode { None, Restart, PingPong };

/// Options shared by every tween.
struct TweenParams {
  float delay = 0;           ///< seconds before it starts
  std::optional<Ease> ease;  ///< unset: Tween::kDefaultEase
  LoopMode loop = LoopMode::None;
  int loopCount = 0;      ///< with a loop mode: legs to run, 0 = forever
  bool realtime = false;  ///< runs on the real clock, ignoring the time scale
  bool local = false;     ///< moves in the parent's frame instead of the world
  std::string onStart;    ///< step sent to the message target when the tween starts
  StepArg onStartArg;
  std::string onComplete;  ///< step sent to the message target when it completes
  StepArg onCompleteArg;
  Ref<GameObject> messageTarget;        ///< unset: the tweened object
  std::function<void(float)> onUpdate;  ///< value tweens: receives the current value
  std::function<void()> onCompleteFn;   ///< called after the completion step
};

/// The tweens of one world. Tweens whose object is destroyed end silently.
class TweenSystem {
 public:
  static constexpr Ease kDefaultEase = Ease::EaseOutExpo;

  /// Tweens one world (or local) coordinate to `to`.
  int moveX(GameObject& o, float to, float duration, TweenParams p = {});
  int moveY(GameObject& o, float to, float duration, TweenParams p = {});
  int moveZ(GameObject& o, float to, float duration, TweenParams p = {});
  int move(GameObject& o, Vec3 to, float duration, TweenParams p = {});
  /// Moves along a smooth curve (Catmull-Rom) through `points`, starting at the first.
  int path(GameObject& o, std::vector<Vec3> points, float duration, TweenParams p = {});
  int scale(GameObject& o, Vec3 to, float duration, TweenParams p = {});
  /// Fades every tintable component of the object and its children.
  int alpha(GameObject& o, float to, float duration, TweenParams p = {});
  int color(GameObject& o, Color to, float duration, TweenParams p = {});
  /// Tweens a plain number; `p.onUpdate` receives each value. `owner` scopes it (stop, lifetime).
  int value(GameObject& owner, float from, float to, float duration, TweenParams p);

  /// Stops every tween of the object without completion steps.
  void stop(const GameObject& o);
  void cancel(int id);
  bool isTweening(const GameObject& o) const;
  size_t count() const;
  /// Advances all tweens; called once per frame by the world.
  void update(float scaledDt, float realDt);
  void clear() { tweens_.clear(); }

 private:
  enum class Kind { MoveX, MoveY, MoveZ, Move, Path, Scale, Alpha, Color, Value };
  struct Tween {
    int id = 0;
    Kind kind = Kind::Value;
    Ref<GameObject> target;
    TweenParams p;
    float duration = 0;
    float elapsed = 0;  // includes the delay
    bool started = false;
    bool forward = true;
    int legsDone = 0;
    Vec3 fromV{}, toV{};
    Color fromC{}, toC{};
    float fromF = 0, toF = 0;
    std::vector<Vec3> points;
    bool dead = false;
  };
  static Tween make(Kind k, GameObject& o, TweenParams p, float d);
  int add(Tween t);
  int toFloat(Kind k, GameObject& o, float to, float d, TweenParams p);
  void begin(Tween& t);
  void apply(Tween& t, float eased);
  int nextId_ = 1;
  std::vector<Tween> tweens_;
  std::vector<Tween> pending_;  // added while updating
  bool updating_ = false;
};

/// Catmull-Rom point along a path through `pts` at u in 0..1 (end points repeated).
Vec3 catmullRomPath(const std::vector<Vec3>& pts, float u);

}  // namespace hq
