#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class UiRect;
class UiText;

/// The get-ready screen as a level opens: "Get Ready!" and the level, sliding through on the real clock
/// while play is frozen, then the boosts before the level.
class AnimateStartGame : public Behaviour {
 public:
  /// Scaled seconds after the scene starts before the screen comes in (the loading screen goes then).
  static constexpr float kBeginDelaySeconds = 0.4f;
  /// Real seconds the screen runs once it has begun.
  static constexpr float kAnimateSeconds = 1.2f;

  Ref<GameObject> loadingCanvas;
  Ref<UiText> text;
  /// The bars that close in from the edges and the text's box: what the animation moves.
  Ref<UiRect> top, bottom, GUI;
  /// Raised by `Begin`, cleared by `hide`: the animation runs while it is up.
  bool start = false;

  void awake() override;
  void onDisable() override;
  void update() override;
  void Begin();
  void hide();

 private:
  /// Places the moving parts for `t` real seconds into the animation.
  void pose(float t);
  float elapsed_ = 0;  ///< real seconds since `Begin`
};

}  // namespace hq
