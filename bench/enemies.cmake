hq_add_bench(bench_enemies SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/enemies.cpp LIBS hq_game)
