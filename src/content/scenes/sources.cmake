list(APPEND HQ_GAME_SOURCES
  content/scenes/GameScene.cpp
  content/scenes/GameMenusLayout.cpp
  content/scenes/UiKit.cpp
  content/scenes/TouchControlsLayout.cpp
)
