list(APPEND HQ_GAME_SOURCES
  content/scenes/GameScene.cpp
)
