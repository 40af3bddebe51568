#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Pointer.h"

namespace hq {

class UiImage;
class UiText;

/// One level on a world page: its number (or a castle every tenth level), its stars, or a lock.
class LevelButton : public Behaviour {
 public:
  Ref<GameObject> textObject, castleImage, stars;
  Ref<UiImage> face, starsImage;
  Ref<UiText> text;
  Sprite lockedSprite;
  std::array<Sprite, 3> starsSprites;
  bool locked = false;
  int lvl = 0;

  /// Reads the level's unlock flag and stars; a level without a map stays locked.
  void InitButton(int level, Vec2 position);
  /// Opens the level unless it is locked or the pages are sliding.
  void LoadLevel();
};

/// One world page of the level selection: a picture, 20 level buttons and the page buttons.
class LevelSelectWorldView : public Behaviour {
 public:
  static constexpr int kLevelsPerWorld = 20;
  static constexpr int kRows = 4, kColumns = 5;
  std::string buttonPrefab = "LevelButton";
  std::vector<Sprite> backgroundSprites;
  Ref<UiImage> BackgroundObject;
  Ref<UiText> title;
  Ref<GameObject> prevButton, nextButton;
  float width = 0;
  int index = 0;

  void Init(int page, float pageWidth);
  void InitButtons(int page);
};

/// Sliding the pages with a drag or a swipe over the level selection.
class WorldSwipe : public Behaviour, public PointerHandler {
 public:
  /// A swipe shorter than this (canvas units) is a tap.
  static constexpr float kMinSwipe = 80.f;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  float travelled_ = 0;
};

}  // namespace hq

namespace hq::progress {

/// A stored int checked against [lo, hi]: a value of another type or out of range gives `def` (or the
/// nearest end) and one log line naming the key, never a crash or a page past the last world.
int readInt(const char* key, int def, int lo, int hi);
/// "MAX_UNLOCKED_LVL", 0 to LevelsCount.
int maxUnlockedLevel();
/// Level 1 always; another when its flag is set (or every level is unlocked) and its map ships.
bool isUnlocked(int level);
/// Levels whose map ships.
int shippedLevels();

}  // namespace hq::progress
