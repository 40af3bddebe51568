hq_add_bench(bench_levels SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/levels.cpp LIBS hq_game)
