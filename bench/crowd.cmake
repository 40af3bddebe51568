hq_add_bench(bench_crowd SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/crowd.cpp LIBS hq_game)
