list(APPEND HQ_GAME_SOURCES registry/GameManager.cpp)
