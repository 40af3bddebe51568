list(APPEND HQ_GAME_SOURCES
  level/MapLoader.cpp
  level/MapLayers.cpp
  level/GameBackground.cpp
  level/LoadingCanvas.cpp
)
