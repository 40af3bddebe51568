hq_add_bench(bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core.cpp LIBS hq_core)
