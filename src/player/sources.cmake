list(APPEND HQ_GAME_SOURCES
  player/PlayerController.cpp
  player/CameraFollowPlayer.cpp
)
