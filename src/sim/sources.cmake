list(APPEND HQ_GAME_SOURCES sim/SimRunner.cpp)
