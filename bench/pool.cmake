hq_add_bench(bench_pool SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pool.cpp LIBS hq_game)
