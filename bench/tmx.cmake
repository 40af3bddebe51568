hq_add_bench(bench_tmx SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tmx.cpp LIBS hq_tmx)
