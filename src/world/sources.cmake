list(APPEND HQ_GAME_SOURCES
  world/MovingPlatformBase.cpp
  world/MovingPlatformHorizontal.cpp
  world/MovingPlatformVertical.cpp
  world/MovingPlatformVerticalMultiMain.cpp
  world/MovingPlatformVerticalMultiSub.cpp
  world/MovingPlatformZigZag.cpp
  world/Platform_Gravity.cpp
  world/DestroyBlock.cpp
  world/DestroyBlockTrigger.cpp
  world/DestroyBlockTile.cpp
  world/Stand_Destroy_Block.cpp
  world/Stand_Destroy_Block_Top.cpp
)
