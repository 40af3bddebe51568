list(APPEND HQ_GAME_SOURCES
  enemies/EnemyControllerBase.cpp
  enemies/EnemyKinds.cpp
)
