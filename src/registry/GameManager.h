#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/audio/LazyClip.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "registry/Enums.h"

namespace hq {

class PlayerController;
class GameMenusController;
class GameMusicManager;

/// The game registry: one plain object per process that outlives scenes. Scene references are
/// weak handles, so a stale one reads as null after a scene change instead of dangling.
class GameManager {
 public:
  /// The registry, created with its defaults on first use.
  static GameManager& Instance();
  /// Puts a fresh registry in place (tests and the headless runner start from defaults).
  static void ResetInstanceForTests();

  /// Starts a new attempt; leaves coins, the level and the level geometry alone.
  void Reset();
  /// `balance + delta` held to the int range: a stored balance may already sit at the limit.
  static int CoinSum(int balance, int delta);

  float mapBoundsMin = 0;
  float mapBoundsMax = 0;
  float bonusMapPosition = 0;
  float mapWidth = 0;
  float cameraWidth = 0;
  Ref<GameObject> player;
  Ref<GameObject> GameGUICanvas;
  Ref<PlayerController> playerController;
  Enums::BonusLevelType BonusLevelType = Enums::BonusLevelType::Underground;
  Vec2 bonusFallPosition;
  Vec2 bonusSpawnPosition;
  Vec2 bonusCloudsSpawn;
  int CurrentLevel = 1;
  /// The level files in level order (element i is level i + 1), set by the level session; empty: the shipped files.
  std::vector<std::string> levelFiles;
  Ref<GameMenusController> gameMenusController;
  bool gameStarted = false;
  Ref<GameObject> loadingGUIMenu;
  bool canSlideWorlds = true;
  bool firstStart = true;
  Sprite menusBackSprite;
  Ref<GameObject> gameCoinsObject;
  Ref<GameMusicManager> MusicManager;
  bool checkpointReached = false;
  Vec2 checkpointPosition;
  float checkpointMaxMapBounds = 0;
  bool checkpointExitedBonus = false;
  bool checkpointIsSwimming = false;
  float checkpointMovementVelocity = 0;
  // Also snapshotted at a checkpoint. A revive restores the background and the music; the score stays
  // as it is (what was earned since is not given back) and the left bound starts again from 0.
  int checkpointScore = 0;
  float checkpointMapBoundsMin = 0;
  std::array<Sprite, 2> checkpointBackground;  ///< the level background pair at the checkpoint
  LazyClip checkpointMusic;                    ///< the area music at the checkpoint
  int maxScore = 0;
  int score = 0;
  int coins = 0;
  int coinCollect = 0;
  int numberSupport = 0;
  int numberRevive = 0;
};

}  // namespace hq
