hq_add_bench(bench_game SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/game.cpp LIBS hq_game)
