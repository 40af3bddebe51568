hq_add_bench(bench_art SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/art.cpp LIBS hq_content_art)
