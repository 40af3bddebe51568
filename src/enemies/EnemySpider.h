#pragma once
#include "enemies/EnemyOscillator.h"

namespace hq {

/// A spider: hangs from its web and climbs to near the top of the view and back down, resting at the
/// bottom. With one life left it lets go of the web and drops.
class EnemySpider : public EnemyOscillator {
 public:
  /// Seconds it rests at the bottom before every climb after the first.
  float delay = 3.f;
  /// The web it hangs from (a child object).
  Ref<GameObject> spiderWeb;
  /// Seconds of each climb and each descent (random per spider).
  float time = 2.f;
  /// Seconds before the next climb.
  float delayInit = 0;
  /// The web is gone: it is falling or has fallen.
  bool disabledWeb = false;

  void moveUp() override;
  void moveDown() override;
  void start() override;
  void update() override;
  /// Stretches the silk from the spider up to the top of the view.
  void lateUpdate() override;
  /// Gives the silk its picture, drawn at `orderInLayer`.
  void dressSilk(const Sprite& picture, int orderInLayer);

 private:
  void dropWeb();
};

/// The spider's web: cutting it (a player shot, or anything that destroys it) costs the spider a life.
class EnemySpiderWeb : public Behaviour {
 public:
  /// The spider that hangs from it.
  Ref<GameObject> mainSpider;

  void onTriggerEnter2D(Collider2D& other) override;
  void onDestroy() override;
};

/// The spider kind's own motion: the climbing behaviour and the web above it.
void addSpiderMotion(GameObject& spider);

}  // namespace hq
