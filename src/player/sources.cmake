list(APPEND HQ_GAME_SOURCES
  player/PlayerController.cpp
  player/PlayerController_Bonus.cpp
  player/PlayerController_Contacts.cpp
  player/PlayerController_Life.cpp
  player/PlayerTriggerController.cpp
  player/CameraFollowPlayer.cpp
  player/PlayerController_Shooting.cpp
  player/BulletController.cpp
  player/DPadTouchController.cpp
  player/ABButtonsController.cpp
  player/AB_ButtonClick.cpp
  player/ButtonMoveController.cpp
  player/ButtonCanvasGroup.cpp
  player/TouchControlsSwitch.cpp
)
