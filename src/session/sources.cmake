list(APPEND HQ_GAME_SOURCES session/LevelSession.cpp)
