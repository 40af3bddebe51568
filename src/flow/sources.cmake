list(APPEND HQ_GAME_SOURCES flow/Prefs.cpp flow/GameMusicManager.cpp flow/GameMenusController.cpp flow/GameUtils.cpp)
list(APPEND HQ_GAME_SOURCES flow/DataManager.cpp)
