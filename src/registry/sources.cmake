list(APPEND HQ_GAME_SOURCES registry/GameManager.cpp registry/GameEvents.cpp registry/SoundId.cpp)
