list(APPEND HQ_GAME_SOURCES
  player/PlayerController.cpp
  player/PlayerController_Bonus.cpp
  player/PlayerController_Contacts.cpp
  player/PlayerController_Life.cpp
  player/PlayerTriggerController.cpp
  player/PlayerFeetController.cpp
  player/CameraFollowPlayer.cpp
)
